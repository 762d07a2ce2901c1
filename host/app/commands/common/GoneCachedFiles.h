// The asset cache's files of a document's links, fetched again where they
// are gone: after the cache was cleared, or a file was removed behind the
// host's back, the host gets a link's content the next time it needs it
// (opening the document, an update, a preflight, a switch), as it would to
// draw the link.
#pragma once

#include <vector>

#include "UIDList.h"

class IDataBase;

namespace vchost_app {

// Fetches again, through each resource's handler, the cached file of every
// http or https link resource of `document` that a link shows at its current
// content (the link is up to date) and whose file the session's asset cache
// no longer holds. Resources known missing, refused, failing or changed are
// left alone: their content is not what the link shows, or cannot be had.
// Main thread only; each fetch ends within the transfer bounds, and a server
// that gave no answer, or answered 429 or 5xx, is not asked again in the
// same pass. Returns the
// resources whose file could not be fetched; nothing is done without a cache
// in use.
std::vector<UID> FetchGoneCachedFiles(IDataBase* document);

}  // namespace vchost_app
