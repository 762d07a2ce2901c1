#include "cache/CacheIndex.h"

void CacheIndex::Record(const std::string& path, uint64 stamp) {
  auto [entry, inserted] = pathIndex_.try_emplace(path, stamp);
  const std::string* key = &entry->first;
  if (!inserted) {
    if (entry->second == stamp) return;
    EraseAgeEntry(entry->second, key);
    entry->second = stamp;
  }
  ageIndex_.emplace(stamp, key);
}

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
    if (entry->second != path) continue;
    ageIndex_.erase(entry);
    return;
  }
}
