/*
 * Keeps a byte total for a cache folder together with the modification times of the folders it was
 * measured from, and gives out the total only while those times still match the disk. Use loads a
 * saved tally, Reset installs a new measurement, and Save writes the tally back. RecordChange
 * carries the total across the cache's own changes by adding their bytes and taking the folder's
 * new time. Where both locks are needed, the registry lock is taken before a tally's own.
 */
#include "cache/CacheTally.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Use compares this whole line, so a changed header makes it ignore files written with the old
// one.
constexpr const char* kHeader = "varnelconnector-cache-tally 1";

// The tallies that follow a folder, so that a download committed on any
// thread reaches the tally of its folder. Tallies register in Use and leave
// in their destructor.
std::mutex gRegistryMutex;
std::multimap<std::string, CacheTally*>& Registry() {
  static std::multimap<std::string, CacheTally*> registry;
  return registry;
}

// The caller holds gRegistryMutex. The map is keyed by folder, so finding a tally means walking
// every entry.
void Unregister(CacheTally* tally) {
  auto& registry = Registry();
  for (auto entry = registry.begin(); entry != registry.end();) {
    entry = entry->second == tally ? registry.erase(entry) : std::next(entry);
  }
}

}  // namespace

// Waits for a running RecordChange, which holds plain pointers to tallies.
CacheTally::~CacheTally() {
  std::lock_guard<std::mutex> registryLock(gRegistryMutex);
  Unregister(this);
}

bool CacheTally::TimeOf(const std::string& path, int64_t& seconds, int64_t& nanoseconds) {
  struct stat information {};
  if (::lstat(path.c_str(), &information) != 0 || !S_ISDIR(information.st_mode)) return false;
  seconds = static_cast<int64_t>(information.st_mtim.tv_sec);
  nanoseconds = static_cast<int64_t>(information.st_mtim.tv_nsec);
  return true;
}

// Every early return leaves the size unknown, so a missing or damaged file only costs a new
// measurement.
void CacheTally::Use(const std::string& folder) {
  std::lock_guard<std::mutex> registryLock(gRegistryMutex);
  Unregister(this);
  Registry().emplace(folder, this);
  std::lock_guard<std::mutex> lock(mutex_);
  folder_ = folder;
  trusted_ = false;
  size_ = 0;
  folders_.clear();
  std::ifstream file(TallyPath());
  std::string header;
  std::string named;
  if (!std::getline(file, header) || header != kHeader || !std::getline(file, named) || named != folder) return;
  uint64 size = 0;
  std::size_t count = 0;
  if (!(file >> size >> count) || count > 100000) return;
  std::vector<FolderTime> folders;
  for (std::size_t index = 0; index < count; ++index) {
    FolderTime time;
    file >> time.seconds >> time.nanoseconds;
    file.get();  // the blank before the path, which runs to the end of the line
    if (!file || !std::getline(file, time.path) || time.path.empty()) return;
    folders.push_back(std::move(time));
  }
  // RecordChange updates the front entry with the folder's own time, so that entry must be the
  // folder itself.
  if (folders.empty() || folders.front().path != folder) return;
  size_ = size;
  folders_ = std::move(folders);
  trusted_ = MatchesLocked();
}

// The caller holds mutex_. Adding, removing or renaming an entry moves its folder's time; an empty
// list never matches.
bool CacheTally::MatchesLocked() const {
  for (const FolderTime& recorded : folders_) {
    int64_t seconds = 0;
    int64_t nanoseconds = 0;
    if (!TimeOf(recorded.path, seconds, nanoseconds)) return false;
    if (seconds != recorded.seconds || nanoseconds != recorded.nanoseconds) return false;
  }
  return !folders_.empty();
}

bool CacheTally::Known(uint64& size) const {
  // Not between a change of the cache's own and the recording of the
  // folder's new time (RecordChange holds this lock across both).
  std::lock_guard<std::mutex> registryLock(gRegistryMutex);
  std::lock_guard<std::mutex> lock(mutex_);
  if (!trusted_ || !MatchesLocked()) return false;
  size = size_;
  return true;
}

void CacheTally::Reset(uint64 size, std::vector<FolderTime> folders) {
  std::lock_guard<std::mutex> lock(mutex_);
  size_ = size;
  folders_ = std::move(folders);
  trusted_ = !folders_.empty() && folders_.front().path == folder_;
}

void CacheTally::Distrust() {
  std::lock_guard<std::mutex> lock(mutex_);
  trusted_ = false;
}

// True also when an outdated tally file is removed instead of written.
bool CacheTally::Save() const {
  std::lock_guard<std::mutex> registryLock(gRegistryMutex);
  std::lock_guard<std::mutex> lock(mutex_);
  if (folder_.empty()) return false;
  const std::string path = TallyPath();
  if (!trusted_ || !MatchesLocked()) {
    ::unlink(path.c_str());
    return true;
  }
  std::ostringstream text;
  text << kHeader << '\n' << folder_ << '\n' << size_ << ' ' << folders_.size() << '\n';
  for (const FolderTime& time : folders_) text << time.seconds << ' ' << time.nanoseconds << ' ' << time.path << '\n';
  const std::string temporary = path + ".new";
  {
    // The inner scope closes the stream before the rename puts the complete file in place.
    std::ofstream file(temporary, std::ios::trunc);
    file << text.str();
    if (!file.flush()) {
      ::unlink(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

// `change` runs under the registry lock, so it must not call Use, Known, Save or RecordChange,
// which would deadlock.
void CacheTally::RecordChange(const std::string& folder, const std::function<bool(int64_t& bytes)>& change) {
  // One change at a time per process, so that a change never takes another
  // one of the cache's own for one made behind its back.
  std::lock_guard<std::mutex> registryLock(gRegistryMutex);
  std::vector<CacheTally*> tallies;
  const auto [first, last] = Registry().equal_range(folder);
  for (auto entry = first; entry != last; ++entry) tallies.push_back(entry->second);
  // Checked before the change: the time recorded afterwards would hide an earlier foreign change.
  for (CacheTally* tally : tallies) {
    std::lock_guard<std::mutex> lock(tally->mutex_);
    if (tally->trusted_ && !tally->MatchesLocked()) tally->trusted_ = false;
  }
  int64_t bytes = 0;
  const bool changed = change(bytes);
  for (CacheTally* tally : tallies) {
    std::lock_guard<std::mutex> lock(tally->mutex_);
    if (!tally->trusted_) continue;
    FolderTime& top = tally->folders_.front();
    if (!changed || !TimeOf(folder, top.seconds, top.nanoseconds)) {
      tally->trusted_ = false;
      continue;
    }
    // Signed, so a removal can be subtracted: 100 with -300 gives -200, stored as 0.
    const int64_t size = static_cast<int64_t>(tally->size_) + bytes;
    tally->size_ = size < 0 ? 0 : static_cast<uint64>(size);
  }
}
