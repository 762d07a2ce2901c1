// The first phase of a link state check: everything the check needs,
// copied from the document, the session and the preferences into a packet.
#pragma once

#include <memory>

#include "InterfacePtr.h"
#include "UIDRef.h"
#include "links/HTTPLinkResourceStatePacket.h"

class ILinkResource;

// The link resource `resource` of its document (looked up by UID through
// the document's link manager), or null when it is not one of its
// resources. Main thread only.
InterfacePtr<ILinkResource> QueryStateCheckedResource(const UIDRef& resource);

// How a check runs and what its result tells; copied into the packet.
struct StateCheckOptions {
  // Its result applied at once (the state-update command processed), rather
  // than its command scheduled, as for a check queued in the background.
  bool synchronous = false;
  // The state-update command tells the resource's observers what it changed.
  bool notifyObservers = true;
};

// A new packet for the check of `resource`, with no change flag raised:
// - from the resource: the database and UID, URI, stamp, modification time,
//   size and state;
// - from the connector properties: the certificate check, the connect
//   time-out and the stall and state bounds (their defaults without them);
// - from its ILinkResourceInfo, when it has one: the link kind, the
//   resolution and the access marks and, for an asset or workflow link, the
//   URLs, the workflow key and the name; the account URL and tokens of the
//   Korvex facade only for those links too;
// - the resolved proxy of the link's scheme and the two logging switches.
// The URI text the web check asks is the resource's URI (the asset's own
// URL for an asset or workflow link). Null when `resource` is not a
// resource of its document. Main thread only: it reads host objects.
std::unique_ptr<HTTPLinkResourceStatePacket> GatherStatePacket(const UIDRef& resource,
                                                               const StateCheckOptions& options);
