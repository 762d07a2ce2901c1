#include "cache/CacheContents.h"

#include <boost/filesystem.hpp>
#include <vector>

#include "CoreFileUtils.h"
#include "IDTime.h"

namespace {

namespace filesystem = boost::filesystem;

bool Vanished(const boost::system::error_code& error) {
  return error == boost::system::errc::no_such_file_or_directory;
}

// The time stamp that orders eviction: the file's modification time as the
// host's file library reads it (time attribute 3), in host ticks.
bool ReadTimeStamp(const IDFile& file, uint64& stamp) {
  IDTime time;
  if (!file.GetAttribute(AFile::kModificationTime, time)) return false;
  stamp = time.GetTime();
  return true;
}

struct WalkResult {
  uint64 total = 0;
  bool failed = false;
};

// Adds one regular file to the walk; false on an error other than the file
// having vanished.
bool VisitFile(const filesystem::path& path, bool record, CacheIndex& index, uint64& total) {
  boost::system::error_code error;
  const uint64 size = filesystem::file_size(path, error);
  if (error) return Vanished(error);
  if (!record) {
    total += size;
    return true;
  }
  // The walk and the file library reach the file by the same UTF-8 text.
  const std::string& text = path.native();
  IDFile file;
  uint64 stamp = 0;
  if (CoreFileUtils::UTF8ToAFile(text, file) != kSuccess || !ReadTimeStamp(file, stamp)) return true;
  total += size;
  index.Record(text, stamp);
  return true;
}

WalkResult WalkFolder(const IDFile& folder, bool record, CacheIndex& index) {
  WalkResult result;
  if (!folder.HasPath()) return result;
  boost::system::error_code error;
  // Default options: symbolic links to folders are not followed.
  filesystem::recursive_directory_iterator entry(filesystem::path(folder.GetPath()), error);
  const filesystem::recursive_directory_iterator end;
  if (error) {
    result.failed = true;
    return result;
  }
  while (entry != end) {
    const filesystem::file_status status = entry->status(error);
    if (error && !Vanished(error)) {
      result.failed = true;
      return result;
    }
    if (!error && filesystem::is_regular_file(status) && !VisitFile(entry->path(), record, index, result.total)) {
      result.failed = true;
      return result;
    }
    entry.increment(error);
    if (error && !Vanished(error)) {
      result.failed = true;
      return result;
    }
  }
  return result;
}

struct Victim {
  IDFile file;
  const std::string* path;  // a key of the path index, alive until removed
};

}  // namespace

uint64 CacheContents::Measure(bool rebuild) {
  if (rebuild) index_.Clear();
  const WalkResult result = WalkFolder(folder_, rebuild, index_);
  size_ = result.failed ? 0 : result.total;
  return size_;
}

bool CacheContents::IsOverLimit() {
  if (limit_ == 0) return false;
  return Measure(false) > limit_;
}

bool CacheContents::TrimIfOverLimit() {
  Measure(true);
  if (limit_ != 0 && size_ > limit_) return Trim();
  return true;
}

bool CacheContents::HasContents() { return Measure(false) != 0; }

uint64 CacheContents::GetSize(uint64& folderSize) {
  folderSize = folder_.GetSize();
  return Measure(false);
}

bool CacheContents::Trim() {
  // Truncation towards zero, as the conversion of the product does.
  const auto target = static_cast<uint64>(static_cast<double>(limit_) * 0.75);
  std::vector<Victim> victims;
  for (const auto& [stamp, path] : index_.ByAge()) {
    if (size_ < target) break;
    IDFile file;
    uint64 now = 0;
    if (CoreFileUtils::UTF8ToAFile(*path, file) != kSuccess || !ReadTimeStamp(file, now) || now != stamp) continue;
    const uint64 bytes = file.GetSize();
    size_ -= bytes < size_ ? bytes : size_;
    victims.push_back(Victim{file, path});
  }
  for (const Victim& victim : victims) {
    victim.file.Delete();  // a file that cannot go is counted again by the next measurement
    index_.Remove(*victim.path);
  }
  return true;
}

ErrorCode CacheContents::Clear() {
  if (!folder_.HasPath()) return kFailure;
  const ErrorCode deleted = CoreFileUtils::DeleteDirectory(folder_, kFalse);
  if (!folder_.Exists()) folder_.MakeDirectory(kTrue);
  index_.Clear();
  return deleted;
}
