// The state requests of one link state check, made from its packet.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "PMTypes.h"
#include "links/HTTPLinkResourceStatePacket.h"
#include "transfer/TransferRequests.h"

using StateDeadline = std::optional<std::chrono::steady_clock::time_point>;

// When a check that starts now must be over: `stateTimeoutSeconds` from
// now, or none for 0.
StateDeadline CheckDeadline(uint32 stateTimeoutSeconds);

// A state request for `url` with the packet's connection settings (the
// proxy, certificate check, connect time-out and stall bound of the link's
// scheme), its account URL, which decides where the token goes, and its
// logging switch; every request of one check shares `deadline`.
StateRequest MakeStateRequest(const HTTPLinkResourceStatePacket& packet, const std::string& url,
                              const StateDeadline& deadline);

// Whether requests to `url` carry the packet's token: the URL is in the
// credential scope of the packet's account URL.
bool GoesToService(const HTTPLinkResourceStatePacket& packet, const std::string& url);
