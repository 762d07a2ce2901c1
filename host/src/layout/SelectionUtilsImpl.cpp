// The host's ISelectionUtils on the utilities boss.
#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "IImportProvider.h"
#include "ILayoutView.h"
#include "ISelectionManager.h"
#include "ISelectionUtils.h"
#include "PlugIn.h"

namespace host {

// A layout view carries its own selection manager and the selection's
// suites; the one import provider the host has is on this boss. Main thread
// only.
class SelectionUtilsImpl : public CPMUnknown<ISelectionUtils> {
 public:
  explicit SelectionUtilsImpl(IPMUnknown* boss) : CPMUnknown<ISelectionUtils>(boss) {}

  IPMUnknown* QueryImportProvider(PMIID providerIID) const override {
    if (providerIID != IImportProvider::kDefaultIID) return nullptr;
    return QueryInterface(providerIID);
  }

  ISelectionManager* QueryViewSelectionManager(const ILayoutView* view) const override {
    if (view == nullptr) return nullptr;
    return static_cast<ISelectionManager*>(view->QueryInterface(ISelectionManager::kDefaultIID));
  }

  IPMUnknown* QuerySuite(PMIID suiteIID, const ISelectionManager* manager) const override {
    if (manager == nullptr || suiteIID == ISelectionManager::kDefaultIID) return nullptr;
    return manager->QueryInterface(suiteIID);
  }
};

CREATE_PMINTERFACE(SelectionUtilsImpl, kSelectionUtilsImpl.Get());

}  // namespace host
