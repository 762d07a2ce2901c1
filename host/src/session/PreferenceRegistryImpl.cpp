// The host's IPreferenceRegistry on the session boss.
#include "CPMUnknown.h"
#include "IPreferenceRegistry.h"
#include "ISession.h"
#include "IWorkspace.h"
#include "InterfacePtr.h"
#include "PlugIn.h"

namespace host {

// The place preferences live on the session workspace, so that they are
// saved with the session data. Main thread only.
class PreferenceRegistryImpl : public CPMUnknown<IPreferenceRegistry> {
 public:
  explicit PreferenceRegistryImpl(IPMUnknown* boss) : CPMUnknown<IPreferenceRegistry>(boss) {}

  IPMUnknown* QueryPreferenceObject(PMIID objectID) const override {
    if (objectID != kPlacePrefsObjectID) return nullptr;
    InterfacePtr<ISession> session(this, UseDefaultIID());
    if (!session) return nullptr;
    InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
    InterfacePtr<IPMUnknown> object(workspace, IID_IUNKNOWN);
    return object.forget();
  }
};

CREATE_PMINTERFACE(PreferenceRegistryImpl, kPreferenceRegistryImpl.Get());

}  // namespace host
