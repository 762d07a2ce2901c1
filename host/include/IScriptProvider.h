// A script provider: answers the property and method requests of the script
// IDs it is registered for.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ScriptID.h"

class IScript;
class IScriptRequestData;

// The host finds a provider by the request's script ID and the target's
// object type, as the plug-in's resources register it, creates its boss for
// the request and releases it afterwards. Main thread only; nothing throws.
class VCHOST_API IScriptProvider : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ISCRIPTPROVIDER;

  // A get (the reply goes into `request`) or a set of property `property` of
  // `target`. 0 success, else the error code of the request.
  virtual ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) = 0;
  // A call of method `method` on `target`; its result, if any, goes into
  // `request` under the method's ID. 0 success, else the error code.
  virtual ErrorCode HandleMethod(ScriptID method, IScriptRequestData* request, IScript* target) = 0;
};
