/*
 * Fills cache files in two stages: CreateTemporaryFile reserves a name beside the target, and once
 * content has been written there, CommitTemporaryFile renames it into place or
 * DiscardTemporaryFile removes it. Both endings check IsTemporaryName first, so neither deletes a
 * file lacking the prefix and suffix.
 */
#include "cache/CacheDownload.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace CacheDownload {

bool IsTemporaryName(std::string_view fileName) {
  // The strict comparison demands at least one character in between: the 13 bytes of
  // ".VCHTTP-.part" alone fail.
  return fileName.size() > kTemporaryPrefix.size() + kTemporarySuffix.size() && fileName.starts_with(kTemporaryPrefix) &&
         fileName.ends_with(kTemporarySuffix);
}

ErrorCode CreateTemporaryFile(const IDFile& cacheFile, IDFile& temporaryFile) {
  const IDFile folder = cacheFile.GetParent();
  if (!folder.HasPath()) return kFailure;
  std::string pattern = folder.GetPath();
  if (!pattern.ends_with('/')) pattern += '/';
  pattern += kTemporaryPrefix;
  pattern += "XXXXXX";
  pattern += kTemporarySuffix;
  // mkstemps opens with O_EXCL and mode 0600, so an existing file or a
  // symbolic link planted under the name is never opened.
  const int descriptor = ::mkostemps(pattern.data(), static_cast<int>(kTemporarySuffix.size()), O_CLOEXEC);
  if (descriptor < 0) return kFailure;
  ::close(descriptor);
  // mkostemps has replaced the six X's in place, so the pattern now holds the created path.
  temporaryFile.SetPath(pattern);
  return kSuccess;
}

ErrorCode CommitTemporaryFile(const IDFile& temporaryFile, const IDFile& cacheFile) {
  const bool sameFolder = temporaryFile.GetParent() == cacheFile.GetParent() && cacheFile.HasPath();
  if (!IsTemporaryName(temporaryFile.GetFileName()) || !sameFolder || IsTemporaryName(cacheFile.GetFileName())) {
    return kFailure;
  }
  if (std::rename(temporaryFile.GetPath().c_str(), cacheFile.GetPath().c_str()) == 0) return kSuccess;
  temporaryFile.Delete();
  return kFailure;
}

void DiscardTemporaryFile(const IDFile& temporaryFile) {
  if (!IsTemporaryName(temporaryFile.GetFileName())) return;
  temporaryFile.Delete();
}

}  // namespace CacheDownload
