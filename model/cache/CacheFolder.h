// Where the cache folder is: "VarnelConnector", then "Cache", inside a base
// folder. Callable from any thread.
#pragma once

#include "IDFile.h"

namespace CacheFolder {

// True when `folder` has a path that exists and is a folder.
bool IsExistingFolder(const IDFile& folder);

// Makes (when missing) "VarnelConnector" inside `base`, then "Cache" inside
// that, and sets `cacheFolder` to the result. False (and `cacheFolder`
// unchanged) when `base` is not an existing folder or a creation fails, for
// example because a file is in the way.
bool MakeCacheFolder(const IDFile& base, IDFile& cacheFolder);

// The user's local application-data folder, when it exists. The query runs
// under a process-wide lock that only this function takes.
bool QueryLocalAppDataFolder(IDFile& folder);

// True when `file` names an entry directly inside `cacheFolder` (not the
// folder itself, not its parent).
bool IsDirectlyInside(const IDFile& file, const IDFile& cacheFolder);

}  // namespace CacheFolder
