/*
 * Brings a download into the cache in two steps: content goes into a temporary file beside the
 * cache file, and a rename then puts it under its final name, so that name is not taken while the
 * content is still being written. A caller creates the file, writes it, then commits or discards
 * it. Each change to the folder runs inside CacheTally::RecordChange, which is given the
 * difference in bytes.
 */
#include "cache/CacheDownload.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "cache/CacheTally.h"

namespace CacheDownload {

bool IsTemporaryName(std::string_view fileName) {
  // The strict comparison demands at least one character between prefix and suffix and keeps the
  // two from overlapping.
  return fileName.size() > kTemporaryPrefix.size() + kTemporarySuffix.size() && fileName.starts_with(kTemporaryPrefix) &&
         fileName.ends_with(kTemporarySuffix);
}

ErrorCode CreateTemporaryFile(const IDFile& cacheFile, IDFile& temporaryFile) {
  int descriptor = -1;
  const ErrorCode created = CreateTemporaryFile(cacheFile, temporaryFile, descriptor);
  if (descriptor >= 0) ::close(descriptor);
  return created;
}

// On success the caller owns the open descriptor; on failure it is -1 and temporaryFile is left as
// it was.
ErrorCode CreateTemporaryFile(const IDFile& cacheFile, IDFile& temporaryFile, int& descriptor) {
  descriptor = -1;
  const IDFile folder = cacheFile.GetParent();
  if (!folder.HasPath()) return kFailure;
  std::string pattern = folder.GetPath();
  if (!pattern.ends_with('/')) pattern += '/';
  pattern += kTemporaryPrefix;
  pattern += "XXXXXX";
  pattern += kTemporarySuffix;
  // mkstemps opens with O_EXCL and mode 0600, so an existing file or a
  // symbolic link planted under the name is never opened.
  // A new entry in the cache folder, of no size yet: the cache's own change.
  CacheTally::RecordChange(folder.GetPath(), [&pattern, &descriptor](int64_t&) {
    // Replaces the six X in place, so pattern then holds the real path; the suffix length tells
    // where they end.
    descriptor = ::mkostemps(pattern.data(), static_cast<int>(kTemporarySuffix.size()), O_CLOEXEC);
    return true;
  });
  if (descriptor < 0) return kFailure;
  temporaryFile.SetPath(pattern);
  return kSuccess;
}

ErrorCode CommitTemporaryFile(const IDFile& temporaryFile, const IDFile& cacheFile) {
  const bool sameFolder = temporaryFile.GetParent() == cacheFile.GetParent() && cacheFile.HasPath();
  if (!IsTemporaryName(temporaryFile.GetFileName()) || !sameFolder || IsTemporaryName(cacheFile.GetFileName())) {
    return kFailure;
  }
  bool renamed = false;
  // The cache grows by the new file, less the one it replaces.
  CacheTally::RecordChange(cacheFile.GetParent().GetPath(), [&](int64_t& bytes) {
    struct stat added {};
    struct stat replaced {};
    const bool sized = ::stat(temporaryFile.GetPath().c_str(), &added) == 0;
    // Must be looked up before the rename, after which this name holds the new file.
    const bool replacing = ::lstat(cacheFile.GetPath().c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
    renamed = std::rename(temporaryFile.GetPath().c_str(), cacheFile.GetPath().c_str()) == 0;
    if (!renamed) temporaryFile.Delete();
    // 500 bytes replacing 200 give +300; a failed rename gives 0.
    bytes = (renamed ? static_cast<int64_t>(added.st_size) : 0) - (renamed && replacing ? static_cast<int64_t>(replaced.st_size) : 0);
    return sized;
  });
  return renamed ? kSuccess : kFailure;
}

void DiscardTemporaryFile(const IDFile& temporaryFile) {
  if (!IsTemporaryName(temporaryFile.GetFileName())) return;
  CacheTally::RecordChange(temporaryFile.GetParent().GetPath(), [&temporaryFile](int64_t&) {
    temporaryFile.Delete();
    return true;
  });
}

}  // namespace CacheDownload
