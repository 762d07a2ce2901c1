// The cache files that link-resource handlers have handed to the host and
// still stand behind: a trim leaves them alone. Thread-safe (a lock around a
// small multiset): handlers are made and released on the main thread, but
// nothing here depends on it.
#pragma once

#include <string>

namespace CacheFilesInUse {

// Counts one more user of the file at `path` (a full path in the cache folder).
void Hold(const std::string& path);
// Counts one user fewer; a path held by nobody is no longer in use.
void Release(const std::string& path);
// True while at least one user holds the file.
bool IsHeld(const std::string& path);

}  // namespace CacheFilesInUse
