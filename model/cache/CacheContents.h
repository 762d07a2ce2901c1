// What is in the cache folder: its measuring, its indexes and its trimming.
#pragma once

#include "IDFile.h"
#include "PMTypes.h"
#include "cache/CacheIndex.h"
#include "cache/CacheTally.h"

// The folder-level half of the asset cache: the folder, the size limit, the
// size found by the latest measurement and the two indexes. Knows nothing of
// link resources or configuration. Never throws on file-system errors: they
// come back as results. Not synchronised: one thread at a time.
class CacheContents {
 public:
  CacheContents() = default;
  CacheContents(const CacheContents&) = delete;
  CacheContents& operator=(const CacheContents&) = delete;

  const IDFile& GetFolder() const { return folder_; }
  // Moves to another folder; the indexes are kept (they name full paths).
  // The folder's tally, saved by an earlier session, is read.
  void SetFolder(const IDFile& folder);
  // Bytes; 0 means no limit.
  uint64 GetLimit() const { return limit_; }
  void SetLimit(uint64 bytes) { limit_ = bytes; }
  // Files for which `keep` answers true (full paths) are never trimmed: the
  // files in use. None without a predicate.
  void SetKeep(bool (*keep)(const std::string& path)) { keep_ = keep; }
  // The size found by the latest measurement, less what trimming removed since.
  uint64 GetStoredSize() const { return size_; }
  const CacheIndex& GetIndex() const { return index_; }

  // Walks the folder and stores and returns the total size of its regular
  // files. With `rebuild` the indexes are emptied first and every file found
  // is recorded. An entry that cannot be read (vanished during the walk, a
  // link loop, a permission error, a folder that cannot be opened) is
  // skipped; a folder that is missing or a link, or a failure of the walk
  // itself, makes the result 0 (entries recorded before it stay).
  uint64 Measure(bool rebuild);

  // With a limit of 0: false without measuring. Otherwise measures (no
  // rebuild) and tells whether the size is above the limit.
  bool IsOverLimit();
  // Takes the size from the tally when it can be trusted, else measures
  // with rebuild; above a non-zero limit, trims (measuring with rebuild
  // first when it has not, since trimming needs every file's age). Saves the
  // tally. True unless the trim chose a file it then could not delete (a
  // file in use is never chosen). So a start or a quit walks the folder only
  // when the tally is missing or stale, or the cache must be trimmed.
  bool TrimIfOverLimit();
  // Measures (no rebuild); true when the size is not 0.
  bool HasContents();
  // Measures (no rebuild) and returns the size; `folderSize` is what the
  // host's file library reports for the folder itself.
  uint64 GetSize(uint64& folderSize);

  // Deletes files oldest first (by the time stamp of the last rebuild) until
  // the stored size is below three quarters of the limit. A file whose time
  // stamp changed since the rebuild, or that is gone, is left alone, and so
  // is a file in use. False when a file it chose could not be deleted.
  bool Trim();

  // Deletes the folder with its contents, makes it again when it is gone, and
  // empties the indexes. kSuccess when the deletion succeeded.
  ErrorCode Clear();

  // How many times this object walked its folder (for tests and benchmarks).
  uint64 Walks() const { return walks_; }

 private:
  IDFile folder_;
  uint64 limit_ = 0;
  bool (*keep_)(const std::string& path) = nullptr;
  uint64 size_ = 0;
  CacheIndex index_;
  CacheTally tally_;
  uint64 walks_ = 0;
};
