// One download written under a temporary name beside its final file and
// renamed onto it only when complete, so that the final file is either absent,
// its earlier content, or whole.
#pragma once

#include "IDFile.h"
#include "PMTypes.h"

// While the download runs the temporary file is held locked (flock), so that
// start-up can tell the leftovers of a process that died (no lock) from a
// download still running in another process (locked). Used by one thread;
// any thread. Not copyable.
class TemporaryDownload {
 public:
  // Creates the temporary file in the folder of `finalFile`; IsReady() false
  // when it cannot be created.
  explicit TemporaryDownload(const IDFile& finalFile);
  ~TemporaryDownload();
  TemporaryDownload(const TemporaryDownload&) = delete;
  TemporaryDownload& operator=(const TemporaryDownload&) = delete;

  bool IsReady() const { return descriptor_ >= 0; }
  // Where the body is written.
  const IDFile& File() const { return temporary_; }
  // Renames the temporary file onto the final file (replacing it). kFailure
  // (and the temporary file gone) when not ready or the rename failed.
  ErrorCode Commit();

 private:
  IDFile final_;
  IDFile temporary_;
  int descriptor_ = -1;  // holds the lock
  bool committed_ = false;
};
