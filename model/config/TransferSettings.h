// The transfer settings copied from the connector properties when a transfer
// is prepared.
#pragma once

#include "InterfacePtr.h"
#include "IVCProperties.h"
#include "PMTypes.h"

// The bound on a transfer that receives nothing, when the properties do not
// say otherwise: seconds without a single byte before it is aborted.
inline constexpr uint32 kDefaultStallTimeout = 60;
// The bound on a whole link state check, its requests together, when the
// properties do not say otherwise: seconds.
inline constexpr uint32 kDefaultStateTimeout = 120;

// Plain copies, so a transfer on a worker thread never reads the properties
// object. Without properties: no time-outs, certificates verified, the
// default stall bound.
struct TransferSettings {
  bool propertiesAvailable = false;
  bool verifyCertificate = true;
  uint32 connectTimeout = 0;   // seconds; applied only with properties
  uint32 transferTimeout = 0;  // seconds, 0 no limit; downloads only
  uint32 stallTimeout = kDefaultStallTimeout;  // seconds, 0 no bound
  uint32 stateTimeout = kDefaultStateTimeout;  // seconds, 0 no bound; state checks only
};

// The settings held by `properties`; the defaults above when it is null.
// The properties object has no lock: read it where it is not being written.
TransferSettings ReadTransferSettings(const IVCProperties* properties);

// The session's connector properties, or null outside a session or when the
// session lacks them.
InterfacePtr<IVCProperties> QuerySessionProperties();

// ReadTransferSettings of the session's properties.
TransferSettings ReadSessionTransferSettings();
