// The size of the cache folder as the cache's own changes left it, kept
// between sessions in a small file beside the folder, so that a start and a
// quit need not walk the folder to know its size.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "PMTypes.h"

// Trusted only while every folder the last walk saw (the cache folder and
// any folder inside it) has the modification time recorded for it: a file
// added, removed or renamed by anybody but the cache changes a folder's time,
// and the next start walks again. Written to "FOLDER.tally" through a
// temporary file and a rename. Thread-safe: downloads commit their files on
// worker threads, through RecordChange. Locks: the process-wide registry lock
// first, then a tally's own.
class CacheTally {
 public:
  CacheTally() = default;
  ~CacheTally();
  CacheTally(const CacheTally&) = delete;
  CacheTally& operator=(const CacheTally&) = delete;

  // Follows the folder `folder` (absolute path, no trailing "/"): reads its
  // tally file, trusted when it names this folder and every folder it
  // recorded has the time recorded for it.
  void Use(const std::string& folder);
  // The size when the tally can be trusted now (one stat per recorded folder).
  bool Known(uint64& size) const;
  // After a walk that found `size` bytes and these folders with these
  // modification times (seconds, nanoseconds).
  struct FolderTime {
    std::string path;
    int64_t seconds = 0;
    int64_t nanoseconds = 0;
  };
  void Reset(uint64 size, std::vector<FolderTime> folders);
  // The walk failed or a change of the cache's own went wrong: the size is
  // unknown until the next walk.
  void Distrust();
  // Writes the tally file (removes it when the tally is not trusted). False
  // when it could not be written.
  bool Save() const;

  // Runs `change` (which adds or removes files directly in `folder`) as a
  // change of the cache's own: when `folder` is a cache folder some tally
  // follows, that tally's size moves by what `change` returns (bytes added,
  // negative for removed) and the folder's new time is recorded, unless the
  // folder had changed behind the tally's back before. `change` returns
  // false when it failed, which makes the size unknown.
  static void RecordChange(const std::string& folder, const std::function<bool(int64_t& bytes)>& change);

 private:
  static bool TimeOf(const std::string& path, int64_t& seconds, int64_t& nanoseconds);
  bool MatchesLocked() const;
  std::string TallyPath() const { return folder_ + ".tally"; }

  mutable std::mutex mutex_;
  std::string folder_;
  bool trusted_ = false;
  uint64 size_ = 0;
  std::vector<FolderTime> folders_;
};
