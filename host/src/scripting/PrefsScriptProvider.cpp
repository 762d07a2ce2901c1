/*
 * Answers one read-only property with a newly created script object of the configured class. While
 * no valid property is defined, or for another property, the base class gives the answer.
 */
#include "PrefsScriptProvider.h"

#include "CreateObject.h"
#include "IScript.h"
#include "IScriptRequestData.h"
#include "InterfacePtr.h"
#include "ScriptErrors.h"

void PrefsScriptProvider::DefinePreference(ScriptID objectType, ScriptID property, ClassID objectClass) {
  objectType_ = objectType;
  property_ = property;
  objectClass_ = objectClass;
}

ErrorCode PrefsScriptProvider::AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) {
  if (!property_.IsValid() || property != property_) return CScriptProvider::AccessProperty(property, request, target);
  if (!request->IsPropertyGet()) return kScriptReadOnlyError;
  InterfacePtr<IScript> preference(CreateObject2<IScript>(objectClass_));
  if (!preference) return kFailure;
  // The class alone may not reveal the object type, so it is set before the object is handed out.
  preference->SetObjectType(objectType_);
  ScriptData value;
  value.SetObject(preference);
  request->AppendReturnData(target, property, value);
  return kSuccess;
}
