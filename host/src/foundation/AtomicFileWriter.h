// Writes a file under a temporary name and renames it into place.
#pragma once

#include <string>
#include <string_view>

#include "PMTypes.h"

// One replacement of one target file. Open creates the temporary file in the
// target's folder; Write appends; Commit flushes it to disk and renames it over
// the target. Destroying the writer without a successful Commit removes the
// temporary file and leaves the target untouched. Used on one thread at a time.
//
// The target is the file the user named: a symbolic link is followed to the
// file it names (the link stays a link, the file it names is replaced; a link
// to nothing yet makes that file), and a target that exists and is not a
// regular file (a device, a FIFO, a socket, a folder) is never replaced: Open
// fails with kNotARegularFileError, whose Reason() is "not a regular file".
// Error() of a target that exists and is not a regular file; no errno value
// says that.
inline constexpr int kNotARegularFileError = -1;

class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::string targetPath);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool Open();
  bool Write(std::string_view bytes);
  // Gives the temporary file `permissions` before the rename.
  bool SetPermissions(uint32 permissions);
  bool Commit();
  // The errno value of the first step that failed; 0 while none did.
  int Error() const { return error_; }
  // Why the first step that failed failed, as one short text; empty while
  // none did.
  std::string Reason() const;
  // The file that is replaced: the target with its symbolic links followed
  // (after Open).
  const std::string& ResolvedTarget() const { return targetPath_; }

  // The file `path` names, its symbolic links followed (relative links
  // resolved against their own folder, at most 40 of them); `path` itself
  // when it is no link. False with errno set (ELOOP, or the reason a link
  // could not be read).
  static bool FollowLinks(const std::string& path, std::string& resolved);

 private:
  // Records `error` unless an earlier one is held; returns false.
  bool Failed(int error);
  void Discard();
  std::string FolderOfTarget() const;

  std::string targetPath_;
  std::string temporaryPath_;
  int descriptor_ = -1;
  int error_ = 0;
};
