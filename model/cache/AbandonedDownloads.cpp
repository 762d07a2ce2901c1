#include "cache/AbandonedDownloads.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <boost/filesystem.hpp>

#include "cache/CacheDownload.h"
#include "cache/CacheTally.h"

namespace AbandonedDownloads {
namespace {

// Deletes `path` when its lock can be taken: its downloader is gone. The lock
// is held while the name is removed, so a live downloader never loses its file.
bool RemoveWhenUnlocked(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (descriptor < 0) return false;
  bool removed = false;
  if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) removed = ::unlink(path.c_str()) == 0;
  ::close(descriptor);
  return removed;
}

}  // namespace

int RemoveFrom(const IDFile& folder) {
  if (!folder.HasPath()) return 0;
  boost::system::error_code error;
  boost::filesystem::directory_iterator entry(folder.GetPath(), error);
  int removed = 0;
  for (; !error && entry != boost::filesystem::directory_iterator(); entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (!CacheDownload::IsTemporaryName(name)) continue;
    if (!boost::filesystem::is_regular_file(entry->symlink_status(error))) continue;
    // Partial downloads are not in the cache's tally; the folder's time is.
    CacheTally::RecordChange(folder.GetPath(), [&entry, &removed](int64_t&) {
      if (RemoveWhenUnlocked(entry->path().string())) ++removed;
      return true;
    });
  }
  return removed;
}

}  // namespace AbandonedDownloads
