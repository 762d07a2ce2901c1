// The utilities that hand out a view's selection manager, the suites of a
// selection, and the host's import providers.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"

class ILayoutView;
class ISelectionManager;

// On the utilities boss (UtilsBoss::QueryUtils). Main thread only.
class VCHOST_API ISelectionUtils : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ISELECTIONUTILS;

  // A counted reference to the import provider that answers `providerIID`
  // (for placing URIs: IID_IIMPORTPROVIDER), or null when the host has none.
  virtual IPMUnknown* QueryImportProvider(PMIID providerIID) const = 0;

  template <class T>
  T* QueryImportProvider() const {
    return static_cast<T*>(QueryImportProvider(T::kDefaultIID));
  }

  // The selection manager of `view` (counted), or null for a null view.
  virtual ISelectionManager* QueryViewSelectionManager(const ILayoutView* view) const = 0;
  // Suite `suiteIID` of the selection `manager` holds (counted; for the
  // text selection: IID_ITEXTSELECTIONSUITE), or null when the host has no
  // such suite or `manager` is null.
  virtual IPMUnknown* QuerySuite(PMIID suiteIID, const ISelectionManager* manager) const = 0;

  template <class T>
  T* QuerySuite(const ISelectionManager* manager) const {
    return static_cast<T*>(QuerySuite(T::kDefaultIID, manager));
  }
};
