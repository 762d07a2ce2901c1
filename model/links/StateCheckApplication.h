// The last phase of a link state check: what processing found, written
// into the resource's information, the token store and the document.
#pragma once

#include "ILinkResourceStateUpdateCmdData.h"
#include "links/HTTPLinkResourceStatePacket.h"

// The one action of the state-update command for what `packet` found, the
// first that applies: the URI moved (1), the state (2), the stamp (3), the
// modification time (4), the size (5) changed; kNoAction when none did, and
// then no command is issued. A moved resource gets its new URI only: the
// stamp, time and size found at the new place are written by its next check.
ILinkResourceStateUpdateCmdData::Action StateUpdateActionFor(const HTTPLinkResourceStatePacket& packet);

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
//   command (StateUpdateActionFor): processed at once for a synchronous
//   packet, scheduled with priority 2 for a queued one.
void ApplyStateCheckResult(const HTTPLinkResourceStatePacket& packet);
