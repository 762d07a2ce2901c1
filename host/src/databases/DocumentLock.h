// The advisory lock that keeps two sessions from changing one file at once.
#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace host {

// An exclusive flock on a lock file beside the locked file: ".NAME.lock" in
// the folder of the file NAME that `path` names once its symbolic links are
// followed, so every path to one file meets one lock. The lock file holds
// the process ID of the holder, for the message of the sessions that wait.
// A file saved by renaming a new file over it keeps its lock, because the
// lock is not on the file itself.
//
// The holder removes the lock file when it lets go, while it still holds
// the lock; a waiter that meets a removed (or replaced) lock file tries again
// with the one now in place, so the name never stands for two locks. A lock
// of a process that died is let go by the system with its descriptor.
//
// Advisory: only sessions that take it are kept apart; reading a file needs
// no lock, since every save replaces the file whole. Main thread only.
class DocumentLock {
 public:
  ~DocumentLock();
  DocumentLock(const DocumentLock&) = delete;
  DocumentLock& operator=(const DocumentLock&) = delete;

  // Takes the lock of `path`, waiting up to `wait` while another holds it.
  // Null with `error` set: "PATH: in use by another session (pid N)" when the
  // wait ran out, or why the lock file could not be made. `unavailable` is
  // set when the lock cannot be had at all because no lock file can be made
  // (a folder that is missing or cannot be written, where the file cannot
  // be saved either), as opposed to a holder: the caller goes on without a
  // lock, and a save reports its own reason.
  static std::unique_ptr<DocumentLock> Acquire(const std::string& path, std::chrono::milliseconds wait,
                                               std::string& error, bool* unavailable = nullptr);

  // The lock file's path for the file `path`.
  static std::string LockFileOf(const std::string& path);
  const std::string& LockFile() const { return lockFile_; }

  // How long sessions wait for a lock unless told otherwise:
  // $VCHOST_LOCK_WAIT seconds when set to a number, else 30 seconds.
  static std::chrono::milliseconds DefaultWait();

 private:
  DocumentLock(std::string lockFile, int descriptor) : lockFile_(std::move(lockFile)), descriptor_(descriptor) {}

  std::string lockFile_;
  int descriptor_;
};

}  // namespace host
