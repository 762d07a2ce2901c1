/*
 * Default answers for script providers: a property or method not handled elsewhere is refused as
 * unsupported.
 */
#include "CScriptProvider.h"

#include "ScriptErrors.h"

ErrorCode CScriptProvider::AccessProperty(ScriptID, IScriptRequestData*, IScript*) {
  return kScriptPropertyNotSupportedError;
}

ErrorCode CScriptProvider::HandleMethod(ScriptID, IScriptRequestData*, IScript*) { return kScriptMethodNotSupportedError; }
