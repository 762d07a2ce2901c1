// The host's IImportProviderUtils on the utilities boss.
#include "CPMUnknown.h"
#include "IImportProvider.h"
#include "IImportProviderUtils.h"
#include "PlugIn.h"

namespace host {

// The one import provider the host has is on the same boss. Main thread only.
class ImportProviderUtilsImpl : public CPMUnknown<IImportProviderUtils> {
 public:
  explicit ImportProviderUtilsImpl(IPMUnknown* boss) : CPMUnknown<IImportProviderUtils>(boss) {}

  IPMUnknown* QueryImportProvider(PMIID providerIID) const override {
    if (providerIID != IImportProvider::kDefaultIID) return nullptr;
    return QueryInterface(providerIID);
  }
};

CREATE_PMINTERFACE(ImportProviderUtilsImpl, kImportProviderUtilsImpl.Get());

}  // namespace host
