// Checking every link resource of a document now, as vchost preflight
// --check does before it judges the stored states.
#pragma once

#include <set>

#include "HostSession.h"
#include "PMTypes.h"

class IDataBase;

namespace vchost_app {

// Queues a check of every resource of `document` through its state updater,
// waits for each, then runs the session's pending work so that what the
// checks found is in the document on return. Resources without a state
// updater (no factory checks their scheme) are left as they are. Returns the
// resources whose check could not be queued. Main thread.
std::set<UID> CheckEveryResource(vchost::HostSession& session, IDataBase* document);

}  // namespace vchost_app
