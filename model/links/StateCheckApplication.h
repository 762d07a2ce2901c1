// The last phase of a link state check: what processing found, written
// into the resource's information, the token store and the document.
#pragma once

#include "links/HTTPLinkResourceStatePacket.h"

// Applies a processed packet, on the main thread (a queued check's
// completion, or the synchronous check itself). With a global error
// pending nothing is changed. Otherwise:
// - the resource, looked up again by database and UID, gets the new
//   rendition URL, the metadata of a new stamp and the access marks in its
//   ILinkResourceInfo; a resource deleted meanwhile gets nothing;
// - a refused or failed renewal asks the panel for tokens again;
// - renewed tokens reach the Korvex facade (which keeps them and tells the
//   panel) while they are still the token store's current ones: a check that
//   ends after a later renewal, or after the panel pushed new tokens, does
//   not bring back the tokens they replaced;
// - a changed URI, state, stamp, time or size becomes one state-update
//   command (StateUpdateActionFor, StateUpdateAction.h): processed at once for a synchronous
//   packet, scheduled with priority 2 for a queued one.
void ApplyStateCheckResult(const HTTPLinkResourceStatePacket& packet);
