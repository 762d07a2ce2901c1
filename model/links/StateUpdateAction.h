// Which change of a link state check the document receives.
#pragma once

#include "ILinkResourceStateUpdateCmdData.h"
#include "links/HTTPLinkResourceStatePacket.h"

// The one action of the state-update command for what `packet` found, the
// first that applies: the URI moved (1), the state (2), the stamp (3), the
// modification time (4), the size (5) changed; kNoAction when none did, and
// then no command is issued. A moved resource gets its new URI only: the
// stamp, time and size found at the new place are written by its next
// check. Any thread (it reads only the packet).
ILinkResourceStateUpdateCmdData::Action StateUpdateActionFor(const HTTPLinkResourceStatePacket& packet);
