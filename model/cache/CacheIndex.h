// The two indexes of the cache: files by path and files by time stamp.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "PMTypes.h"

// One entry per file seen by the last rebuilding measurement. The time stamp
// of a file is its modification time in host ticks; it orders eviction,
// oldest first. Each path text is stored once, as the key of the path index;
// the age index refers to that key, so an entry costs one path plus two tree
// nodes. Every path has exactly one (time stamp, path) pair in the age index.
// Not synchronised: owned by one cache object and used on its thread.
class CacheIndex {
 public:
  using PathIndex = std::map<std::string, uint64>;
  // Time stamp -> path (a key of the path index, which outlives the entry).
  using AgeIndex = std::multimap<uint64, const std::string*>;

  CacheIndex() = default;
  CacheIndex(const CacheIndex&) = delete;
  CacheIndex& operator=(const CacheIndex&) = delete;

  using FileList = std::vector<std::pair<std::string, uint64>>;

  // Replaces the whole contents with `files` (path, time stamp), one entry
  // per path. Sorting first and inserting in order keeps the trees'
  // construction linear and cache-friendly: a rebuild records every file of
  // the cache, and random-order inserts into two trees of 100,000 entries
  // cost as much as the walk itself. Equal time stamps keep path order.
  void Rebuild(FileList files);
  // Removes the file `path` from both indexes.
  void Remove(const std::string& path);
  void Clear();

  const PathIndex& ByPath() const { return pathIndex_; }
  const AgeIndex& ByAge() const { return ageIndex_; }
  std::size_t FileCount() const { return pathIndex_.size(); }

 private:
  void EraseAgeEntry(uint64 stamp, const std::string* path);

  PathIndex pathIndex_;
  AgeIndex ageIndex_;
};
