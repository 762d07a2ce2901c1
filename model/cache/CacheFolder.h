// Where the cache folder is: "VarnelConnector", then "Cache", inside a base
// folder. Callable from any thread.
#pragma once

#include <string>

#include "IDFile.h"

namespace CacheFolder {

// True when `folder` has a path that exists and is a folder.
bool IsExistingFolder(const IDFile& folder);

// Makes (when missing) "VarnelConnector" inside `base`, then "Cache" inside
// that, and sets `cacheFolder` to the result. Either folder may be a symbolic
// link (app data moved to another disk): a link whose target is a folder
// owned by this user is followed, and the cache folder is then the resolved
// path, so the walk and trimming never go through a link. False (and
// `cacheFolder` unchanged) when `base` is not an existing folder, a creation
// fails (for example because a file is in the way), or either folder, or the
// target of its link, is not a folder or is owned by someone else; `problem`,
// when given, then gets one line naming the path and why.
bool MakeCacheFolder(const IDFile& base, IDFile& cacheFolder, std::string* problem = nullptr);

// The user's local application-data folder, when it exists. The query runs
// under a process-wide lock that only this function takes. `problem`, when
// given, gets why there is none.
bool QueryLocalAppDataFolder(IDFile& folder, std::string* problem = nullptr);

// True when `file` names an entry directly inside `cacheFolder` (not the
// folder itself, not its parent).
bool IsDirectlyInside(const IDFile& file, const IDFile& cacheFolder);

}  // namespace CacheFolder
