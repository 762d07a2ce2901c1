// The state check of a Korvex asset link.
#pragma once

#include "transfer/CurlShare.h"
#include "links/HTTPLinkResourceStatePacket.h"
#include "links/StateAnswerReader.h"

// Asks the asset's metadata (the packet's stateURL) and writes into the
// packet, through its setters: the state and access marks, the rendition
// URL the answer names, and, when the answer names a modification time or
// a size, the asset stamp and the modification time (the size enters only
// the stamp). A check that cannot be sent (no state URL, no fresh token for
// a state URL of the service, no transfer handle) leaves the link
// inaccessible and unauthenticated. A state URL outside the credential
// scope is asked without a token, and no token is renewed for it.
// Runs on the calling thread (a worker, or the main thread for a
// synchronous check); touches only the packet, the token store and the
// network; bounded by the packet's stall and state time-outs. Its transfer
// handle comes from `connections`, so it may reuse a connection an earlier
// check of the same share left open.
void CheckAssetState(HTTPLinkResourceStatePacket& packet, CurlShare& connections);

// Step 5 of the check, for a usable answer: the values `answer` yields,
// with the packet's current time where it names none, and the size the
// packet's stamp holds (else the resource's size) where it names no size.
void ApplyAssetAnswer(HTTPLinkResourceStatePacket& packet, const StateAnswerReader::AssetAnswer& answer);
