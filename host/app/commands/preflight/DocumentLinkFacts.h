// Reading the facts of every link of an open document.
#pragma once

#include <set>
#include <vector>

#include "LinkFacts.h"

class IDataBase;

namespace vchost_app {

// One entry per link of `document`, nested links included, in the order the
// links were made. Reads each http resource's information first where the
// host has not (as the resource handler does when it is made); asks nothing
// of any server and downloads nothing. `uncheckedResources` are resources
// whose requested check could not be made. Main thread, inside a session.
std::vector<LinkFacts> ReadDocumentLinkFacts(IDataBase* document, const std::set<UID>& uncheckedResources = {});

}  // namespace vchost_app
