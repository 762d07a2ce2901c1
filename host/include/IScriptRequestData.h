// What a script provider is asked, and where it puts its answer.
#pragma once

#include "PMString.h"
#include "RequestContext.h"
#include "ScriptData.h"
#include "ScriptID.h"

class IScript;

// One request: a property get, a property set or a method call, with its
// data. The host owns it for the length of the provider's call; providers
// never keep it. Main thread only.
class VCHOST_API IScriptRequestData {
 public:
  virtual ~IScriptRequestData() = default;

  virtual bool16 IsPropertyGet() const = 0;
  virtual bool16 IsPropertyPut() const = 0;
  // The property or method the request is for.
  virtual ScriptID GetRequestID() const = 0;
  // A set's value (asked by the property's ID) or a method's parameter (by
  // the parameter's ID) into `data`; kFailure when the request carries none.
  virtual ErrorCode ExtractRequestData(ScriptID id, ScriptData& data) const = 0;
  // Adds one value to the reply: the value of property `id` of `target`, or
  // a method's result under the method's ID.
  virtual void AppendReturnData(IScript* target, ScriptID id, const ScriptData& data) = 0;
  virtual const RequestContext& GetRequestContext() const = 0;

  // The text of the error report for a failed request; set through the
  // script error utilities (IScriptErrorUtils).
  virtual void SetErrorString(const PMString& message) = 0;
  virtual const PMString& GetErrorString() const = 0;
};
