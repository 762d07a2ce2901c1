// The host's IScript: the script object of the application, a document, a
// link or a preference object.
#include "CPMUnknown.h"
#include "IScript.h"
#include "PlugIn.h"
#include "objectmodel/Boss.h"
#include "scripting/ScriptCatalog.h"

namespace host {

class ScriptImpl : public CPMUnknown<IScript> {
 public:
  explicit ScriptImpl(IPMUnknown* boss) : CPMUnknown<IScript>(boss) {}

  ScriptID GetObjectType() const override {
    if (type_.IsValid()) return type_;
    return ScriptCatalog::Instance().ObjectTypeOfClass(Boss::FromUnknown(GetBoss())->GetClass());
  }

  void SetObjectType(ScriptID type) override {
    if (Boss::FromUnknown(GetBoss())->GetHome() == nullptr) type_ = type;
  }

 private:
  ScriptID type_;  // set for objects that are not persistent
};

CREATE_PMINTERFACE(ScriptImpl, kScriptImpl.Get());

}  // namespace host
