// The utilities that hand out the host's import providers.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"

// Reached through UtilsBoss::QueryUtils. Main thread only.
class VCHOST_API IImportProviderUtils : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IIMPORTPROVIDERUTILS;

  // A counted reference to the import provider that answers `providerIID`
  // (for placing URIs: IID_IIMPORTPROVIDER), or null when the host has none.
  virtual IPMUnknown* QueryImportProvider(PMIID providerIID) const = 0;

  template <class T>
  T* QueryImportProvider() const {
    return static_cast<T*>(QueryImportProvider(T::kDefaultIID));
  }
};
