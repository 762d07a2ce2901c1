// The host's side of automatic link updates (AutomaticLinkUpdates.h).
#pragma once

#include "UIDRef.h"

namespace host {

// After a state check wrote into `resource`: schedules an update of each of
// its automatic links whose stamp is no longer equivalent to the resource's
// and whose resource has content (available or changed), unless automatic
// updates are suspended. Each update is a link command of its own (one undo
// step); when it runs it checks again that the link still needs it, so a
// link brought up to date meanwhile (a manual update) is left alone. Main
// thread only.
void ScheduleAutomaticLinkUpdates(const UIDRef& resource);

}  // namespace host
