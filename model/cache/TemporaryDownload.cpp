#include "cache/TemporaryDownload.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "cache/CacheDownload.h"

TemporaryDownload::TemporaryDownload(const IDFile& finalFile) : final_(finalFile) {
  // The lock is taken on the descriptor that made the file, so it is held
  // on that very file.
  if (CacheDownload::CreateTemporaryFile(finalFile, temporary_, descriptor_) != kSuccess) return;
  if (descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
  if (descriptor_ < 0) CacheDownload::DiscardTemporaryFile(temporary_);
}

TemporaryDownload::~TemporaryDownload() {
  // Discarding comes before the close, so the file is never left on disk unlocked.
  if (!committed_ && temporary_.HasPath()) CacheDownload::DiscardTemporaryFile(temporary_);
  if (descriptor_ >= 0) ::close(descriptor_);
}

ErrorCode TemporaryDownload::Commit() {
  if (!IsReady() || committed_) return kFailure;
  // Set before the rename, so even a failed commit cannot be repeated.
  committed_ = true;
  return CacheDownload::CommitTemporaryFile(temporary_, final_);
}
