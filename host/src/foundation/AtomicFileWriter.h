// Writes a file under a temporary name and renames it into place.
#pragma once

#include <string>
#include <string_view>

#include "PMTypes.h"

// One replacement of one target file. Open creates the temporary file in the
// target's folder; Write appends; Commit flushes it to disk and renames it over
// the target. Destroying the writer without a successful Commit removes the
// temporary file and leaves the target untouched. Used on one thread at a time.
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
