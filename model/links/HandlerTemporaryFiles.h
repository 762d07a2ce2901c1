// The temporary files of one link-resource handler, each tagged with the
// stamp of the resource state whose content it holds.
#pragma once

#include <vector>

#include "IDFile.h"
#include "WideString.h"

// Owns its files: DeleteAll (and destruction) removes them from disk. One
// thread at a time.
class HandlerTemporaryFiles {
 public:
  HandlerTemporaryFiles() = default;
  ~HandlerTemporaryFiles() { DeleteAll(); }
  HandlerTemporaryFiles(const HandlerTemporaryFiles&) = delete;
  HandlerTemporaryFiles& operator=(const HandlerTemporaryFiles&) = delete;

  // The file tagged `stamp` (not empty), or an empty reference.
  IDFile FindByStamp(const WideString& stamp) const;
  // The index of the first file no stream holds open, or -1.
  int FirstNotOpen() const;
  // Makes a new empty file ("VCHTTP", this process's ID, "-", random,
  // `suffix`) in the temporary folder and adds it with an empty tag; its
  // index, or -1.
  int Create(const std::string& suffix);
  // Deletes the files of the temporary folder that a handler of a process
  // now gone left there (a killed session): regular files of this user named
  // "VCHTTP" PID "-..." whose process no longer runs. Returns how many.
  static int RemoveAbandoned();
  const IDFile& File(int index) const { return entries_[static_cast<std::size_t>(index)].file; }
  void SetStamp(int index, const WideString& stamp) { entries_[static_cast<std::size_t>(index)].stamp = stamp; }
  void DeleteAll();

 private:
  struct Entry {
    WideString stamp;
    IDFile file;
  };
  std::vector<Entry> entries_;
};
