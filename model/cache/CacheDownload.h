// Atomic downloads into the cache folder: content is written under a
// temporary name inside the cache folder and renamed onto its cache name only
// when complete, so a cache file is either absent or whole. Stateless:
// callable from any thread (each download works on its own files).
#pragma once

#include <string_view>

#include "IDFile.h"
#include "PMTypes.h"

namespace CacheDownload {

// Every temporary download name begins with this. Cache names never begin
// with "." (CacheNaming::SafeFileName), so the two can never be confused.
inline constexpr std::string_view kTemporaryPrefix = ".VCHTTP-";
inline constexpr std::string_view kTemporarySuffix = ".part";

// True for a file name (not a path) that CreateTemporaryFile makes.
bool IsTemporaryName(std::string_view fileName);

// Creates a new, empty, uniquely named temporary file in the folder of
// `cacheFile` (the cache folder), readable and writable by the user only.
// kFailure (and `temporaryFile` unchanged) when `cacheFile` has no folder or
// no file could be created there.
ErrorCode CreateTemporaryFile(const IDFile& cacheFile, IDFile& temporaryFile);
// The same, handing the new file's open descriptor (read and write) to the
// caller, who closes it, instead of closing it: -1 on failure.
ErrorCode CreateTemporaryFile(const IDFile& cacheFile, IDFile& temporaryFile, int& descriptor);

// Renames the finished `temporaryFile` onto `cacheFile`, replacing whatever
// was there (a symbolic link in the way is replaced, never written through).
// Both must be in the same folder and `temporaryFile` must have a temporary
// name; otherwise nothing is renamed. On failure the temporary file is
// deleted and the result is kFailure.
ErrorCode CommitTemporaryFile(const IDFile& temporaryFile, const IDFile& cacheFile);

// Deletes an abandoned temporary file (a failed download). Files without a
// temporary name are left alone.
void DiscardTemporaryFile(const IDFile& temporaryFile);

}  // namespace CacheDownload
