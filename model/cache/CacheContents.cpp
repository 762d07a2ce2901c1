#include "cache/CacheContents.h"

#include <sys/stat.h>
#include <unistd.h>

#include <boost/filesystem.hpp>
#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <string>
#include <vector>

#include "CoreFileUtils.h"
#include "IDTime.h"

namespace {

namespace filesystem = boost::filesystem;

bool Vanished(const boost::system::error_code& error) {
  return error == boost::system::errc::no_such_file_or_directory;
}

// The time stamp that orders eviction is the file's modification time, in
// host ticks, exactly as the host's file library reports it as time attribute
// 3 (AFile::GetAttribute with kModificationTime): seconds since 1970 through
// IDTime, plus the 100-nanosecond ticks within the second. Read here from the
// one stat the walk makes anyway, so the rebuild costs no second stat per file.
uint64 TimeStampOf(const struct stat& information) {
  return IDTime::FromUnixSeconds(static_cast<int64>(information.st_mtim.tv_sec)).GetTime() +
         static_cast<uint64>(information.st_mtim.tv_nsec / 100);
}

struct WalkResult {
  uint64 total = 0;
  bool failed = false;
  // The folders seen (the cache folder first), with their modification times
  // taken before their entries were listed.
  std::vector<CacheTally::FolderTime> folders;
};

CacheTally::FolderTime FolderTimeOf(const std::string& path, const struct stat& information) {
  return CacheTally::FolderTime{path, static_cast<int64_t>(information.st_mtim.tv_sec),
                                static_cast<int64_t>(information.st_mtim.tv_nsec)};
}

// Adds one regular file to the walk. The path text is the one the file
// library reaches the file by (CoreFileUtils::UTF8ToAFile takes it as it is).
void RecordFile(const std::string& path, const struct stat& information, CacheIndex::FileList* record, uint64& total) {
  total += static_cast<uint64>(information.st_size);
  if (record != nullptr) record->emplace_back(path, TimeStampOf(information));
}

// Walks `folder`; with `record`, every regular file found is appended to it.
WalkResult WalkFolder(const IDFile& folder, CacheIndex::FileList* record) {
  WalkResult result;
  if (!folder.HasPath()) return result;
  // The walk never starts through a link: trimming deletes what it finds.
  struct stat root {};
  if (::lstat(folder.GetPath().c_str(), &root) != 0 || !S_ISDIR(root.st_mode)) {
    result.failed = true;
    return result;
  }
  result.folders.push_back(FolderTimeOf(folder.GetPath(), root));
  boost::system::error_code error;
  // Symbolic links to folders are not followed; a folder that cannot be
  // opened for lack of permission is passed over as if empty.
  filesystem::recursive_directory_iterator entry(filesystem::path(folder.GetPath()),
                                                 filesystem::directory_options::skip_permission_denied, error);
  const filesystem::recursive_directory_iterator end;
  if (error) {
    result.failed = true;
    return result;
  }
  while (entry != end) {
    const std::string& path = entry->path().native();
    // One stat per entry gives what status() and file_size() would: the type
    // with symbolic links followed and, for a regular file, its size. Asking
    // Boost for each costs three stats per file (status, file_size and the
    // iterator's own check for a folder), which makes every measurement about
    // three times as slow; the menu's enabling logic measures on each update.
    // An entry that cannot be read (vanished during the walk, a link loop, no
    // permission to look) is passed over: one bad entry must not make the
    // whole size 0, which would stop every trim.
    struct stat information {};
    if (::stat(path.c_str(), &information) != 0) {
      entry.disable_recursion_pending();
    } else if (S_ISDIR(information.st_mode)) {
      result.folders.push_back(FolderTimeOf(path, information));
    } else if (!S_ISDIR(information.st_mode)) {
      // Nothing to descend into; spares the iterator its own check.
      entry.disable_recursion_pending();
      if (S_ISREG(information.st_mode)) {
        RecordFile(path, information, record, result.total);
      }
    }
    entry.increment(error);
    if (error && !Vanished(error)) {
      result.failed = true;
      return result;
    }
  }
  return result;
}

// Unlinking is most of what a trim costs, and unlinks of files in different
// folders proceed in parallel in the file system, so a large trim is spread
// over a few threads. The paths are regular files inside the cache folder,
// checked by the caller; the threads only read them.
// Returns how many could not be deleted.
std::size_t DeleteFiles(const std::vector<const std::string*>& paths) {
  constexpr std::size_t kSerialBelow = 512;
  constexpr std::size_t kBatch = 64;
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> failed{0};
  const auto work = [&paths, &next, &failed] {
    for (std::size_t first = next.fetch_add(kBatch); first < paths.size(); first = next.fetch_add(kBatch)) {
      const std::size_t last = std::min(first + kBatch, paths.size());
      for (std::size_t index = first; index < last; ++index) {
        if (::unlink(paths[index]->c_str()) != 0) failed.fetch_add(1);
      }
    }
  };
  std::vector<std::thread> helpers;
  if (paths.size() >= kSerialBelow) {
    try {
      for (unsigned helper = 1; helper < workers; ++helper) helpers.emplace_back(work);
    } catch (const std::system_error&) {
      // Fewer threads than hoped: the calling thread does the rest.
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  return failed.load();
}

}  // namespace

void CacheContents::SetFolder(const IDFile& folder) {
  folder_ = folder;
  if (folder_.HasPath()) tally_.Use(folder_.GetPath());
}

uint64 CacheContents::Measure(bool rebuild) {
  CacheIndex::FileList files;
  ++walks_;
  WalkResult result = WalkFolder(folder_, rebuild ? &files : nullptr);
  // Files recorded before an error stay in the indexes.
  if (rebuild) index_.Rebuild(std::move(files));
  size_ = result.failed ? 0 : result.total;
  if (result.failed) {
    tally_.Distrust();
  } else {
    tally_.Reset(size_, std::move(result.folders));
  }
  return size_;
}

bool CacheContents::IsOverLimit() {
  if (limit_ == 0) return false;
  return Measure(false) > limit_;
}

bool CacheContents::TrimIfOverLimit() {
  bool rebuilt = false;
  if (!tally_.Known(size_)) {
    Measure(true);
    rebuilt = true;
  }
  bool trimmed = true;
  if (limit_ != 0 && size_ > limit_) {
    if (!rebuilt) Measure(true);
    if (size_ > limit_) trimmed = Trim();
  }
  tally_.Save();
  return trimmed;
}

bool CacheContents::HasContents() { return Measure(false) != 0; }

uint64 CacheContents::GetSize(uint64& folderSize) {
  folderSize = folder_.GetSize();
  return Measure(false);
}

bool CacheContents::Trim() {
  // Truncation towards zero, as the conversion of the product does.
  const auto target = static_cast<uint64>(static_cast<double>(limit_) * 0.75);
  std::vector<const std::string*> victims;
  uint64 victimBytes = 0;
  for (const auto& [stamp, path] : index_.ByAge()) {
    if (size_ < target) break;
    if (keep_ != nullptr && keep_(*path)) continue;  // in use: stays, and stays counted
    // The file is reached again by its path; one stat gives its time stamp
    // now and its current size.
    struct stat information {};
    if (::stat(path->c_str(), &information) != 0 || !S_ISREG(information.st_mode)) continue;
    if (TimeStampOf(information) != stamp) continue;  // changed since the rebuild: left alone
    const auto bytes = static_cast<uint64>(information.st_size);
    size_ -= bytes < size_ ? bytes : size_;
    victimBytes += bytes;
    victims.push_back(path);
  }
  // A file that cannot go is counted again by the next measurement.
  bool allDeleted = true;
  CacheTally::RecordChange(folder_.GetPath(), [&victims, victimBytes, &allDeleted](int64_t& bytes) {
    bytes = -static_cast<int64_t>(victimBytes);
    allDeleted = DeleteFiles(victims) == 0;
    return allDeleted;
  });
  for (const std::string* victim : victims) index_.Remove(*victim);
  return allDeleted;
}

ErrorCode CacheContents::Clear() {
  if (!folder_.HasPath()) return kFailure;
  const ErrorCode deleted = CoreFileUtils::DeleteDirectory(folder_, kFalse);
  if (!folder_.Exists()) folder_.MakeDirectory(kTrue);
  index_.Clear();
  // What is left (nothing, unless the deletion failed) is measured again
  // by the next start.
  tally_.Distrust();
  tally_.Save();
  return deleted;
}
