/*
 * Keeps a path map and an age multimap in step. Age entries point at keys living inside the path
 * map's nodes, so they are dropped before the nodes they refer to and added after them.
 */
#include "cache/CacheIndex.h"

#include <algorithm>

void CacheIndex::Remove(const std::string& path) {
  const auto entry = pathIndex_.find(path);
  if (entry == pathIndex_.end()) return;
  EraseAgeEntry(entry->second, &entry->first);
  pathIndex_.erase(entry);
}

void CacheIndex::Clear() {
  ageIndex_.clear();
  pathIndex_.clear();
}

void CacheIndex::EraseAgeEntry(uint64 stamp, const std::string* path) {
  auto [first, last] = ageIndex_.equal_range(stamp);
  for (auto entry = first; entry != last; ++entry) {
    // Compares addresses, not text: files sharing a stamp are told apart by the key they point to.
    if (entry->second != path) continue;
    ageIndex_.erase(entry);
    return;
  }
}

void CacheIndex::Rebuild(FileList files) {
  Clear();
  std::sort(files.begin(), files.end(), [](const auto& left, const auto& right) { return left.first < right.first; });
  std::vector<std::pair<uint64, const std::string*>> ages;
  ages.reserve(files.size());
  for (auto& [path, stamp] : files) {
    // Sorting put equal paths side by side, so checking the last key finds every duplicate.
    if (!pathIndex_.empty() && pathIndex_.rbegin()->first == path) {
      // The same path twice: the later stamp replaces the earlier one.
      pathIndex_.rbegin()->second = stamp;
      ages.back().first = stamp;
      continue;
    }
    const auto entry = pathIndex_.emplace_hint(pathIndex_.end(), std::move(path), stamp);
    // Map nodes never move, so this key address survives later inserts.
    ages.emplace_back(stamp, &entry->first);
  }
  std::stable_sort(ages.begin(), ages.end(), [](const auto& left, const auto& right) { return left.first < right.first; });
  for (const auto& [stamp, path] : ages) ageIndex_.emplace_hint(ageIndex_.end(), stamp, path);
}
