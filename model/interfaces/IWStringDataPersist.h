// One persistent wide string, carried by the session data object under
// several interface IDs (the service client's stored values).
#pragma once

#include "IPMStream.h"
#include "IPMUnknown.h"
#include "VarnelConnectorID.h"
#include "WideString.h"

// Empty when created. Persistent form: the string as WideString::ReadWrite
// transfers it, nothing else. Main thread only.
class IWStringDataPersist : public IPMUnknown {
 public:
  // Marks the object as about to change (always), then copies `text` in.
  virtual void SetString(const WideString& text) = 0;
  // The stored string; the reference is valid until the next SetString.
  virtual const WideString& GetString() const = 0;
  virtual void ReadWrite(IPMStream* stream, ImplementationID implementation) = 0;
};
