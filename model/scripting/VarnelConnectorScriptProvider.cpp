// The script provider of the Korvex account values, the cache settings and
// actions, and the link properties and methods.
#include "CScriptProvider.h"
#include "PlugIn.h"
#include "VarnelConnectorID.h"
#include "scripting/CacheScriptMethods.h"
#include "scripting/CacheScriptProperties.h"
#include "scripting/KorvexScriptProperties.h"
#include "scripting/LinkScriptMethods.h"
#include "scripting/LinkScriptProperties.h"
#include "scripting/VarnelConnectorScriptIDs.h"

// Sends a request to the functions of the group its ID belongs to and keeps no state of its own.
// IDs that no group claims go to the base class.
class VarnelConnectorScriptProvider : public CScriptProvider {
 public:
  explicit VarnelConnectorScriptProvider(IPMUnknown* boss) : CScriptProvider(boss) {}

  ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) override {
    // An ID claimed by one of these tests does not reach the base class, even when the access
    // function then fails. A new property must therefore be added to both the test and the access
    // function of its group.
    if (vc_script::IsKorvexTextProperty(property)) return vc_script::AccessKorvexText(property, request, target);
    if (vc_script::IsCacheProperty(property)) return vc_script::AccessCacheProperty(property, request, target);
    if (vc_script::IsLinkProperty(property)) return vc_script::AccessLinkProperty(property, request, target);
    return CScriptProvider::AccessProperty(property, request, target);
  }

  ErrorCode HandleMethod(ScriptID method, IScriptRequestData* request, IScript* target) override {
    if (method == vc_script::kClearCacheMethod) return vc_script::ClearCache();
    if (method == vc_script::kTrimCacheMethod) return vc_script::TrimCache();
    // The link methods get the target as it is and check for themselves that it is a link.
    if (method == vc_script::kRelinkMethod) return vc_script::RelinkToURI(request, target);
    if (method == vc_script::kUpdateMethod) return vc_script::UpdateLink(request, target);
    return CScriptProvider::HandleMethod(method, request, target);
  }
};

// Makes the class available to the host under its implementation ID.
CREATE_PMINTERFACE(VarnelConnectorScriptProvider, kVarnelConnectorScriptProviderImpl);
