// Base of script provider implementations.
#pragma once

#include "CPMUnknown.h"
#include "IScriptProvider.h"

// Answers every property with kScriptPropertyNotSupportedError and every
// method with kScriptMethodNotSupportedError: a subclass handles its own IDs
// and passes the others to these.
class VCHOST_API CScriptProvider : public CPMUnknown<IScriptProvider> {
 public:
  explicit CScriptProvider(IPMUnknown* boss) : CPMUnknown<IScriptProvider>(boss) {}
  ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) override;
  ErrorCode HandleMethod(ScriptID method, IScriptRequestData* request, IScript* target) override;
};
