/*
 * Holds a UTF-8 path as text and asks the file system afresh on each query, so answers can change
 * between calls. An empty path stands for no file: queries then answer false or zero, IsEmpty
 * answers true, and creating or deleting fails. Appending a name and taking the file name or
 * parent work on the text alone, whether or not the file exists. File system errors become return
 * values rather than exceptions.
 */
#include "AFile.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

namespace fs = std::filesystem;

fs::path ToPath(const IDPath& utf8Path) { return fs::path(std::u8string(utf8Path.begin(), utf8Path.end())); }

// Keeps an appended name to one step down: a slash or ".." could lead elsewhere, and a NUL would
// cut the path short where stat reads it as a C string.
bool IsValidComponent(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

// Drops trailing "/" characters, keeping a lone "/" (the root).
void StripTrailingSlashes(std::string& path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
}

// The fraction is counted in units of 100 ns, rounded down: 1,550 ns adds 15 ticks.
uint64 TimespecToTicks(const struct timespec& time) {
  const int64 seconds = time.tv_sec;
  const IDTime whole = IDTime::FromUnixSeconds(seconds);
  return whole.GetTime() + static_cast<uint64>(time.tv_nsec / 100);
}

}  // namespace

AFile::AFile(IDPath utf8Path) : path_(std::move(utf8Path)) {}

bool AFile::Exists() const {
  if (path_.empty()) return false;
  std::error_code error;
  return fs::exists(ToPath(path_), error);
}

bool AFile::IsEmpty() const {
  if (path_.empty()) return true;
  std::error_code error;
  const fs::path path = ToPath(path_);
  const fs::file_status status = fs::status(path, error);
  if (error || !fs::exists(status)) return true;
  if (fs::is_directory(status)) {
    const bool empty = fs::is_empty(path, error);
    // A folder that cannot be listed counts as not empty, whereas a path whose status cannot be
    // read counted as empty above.
    return error ? false : empty;
  }
  const std::uintmax_t size = fs::file_size(path, error);
  return !error && size == 0;
}

bool16 AFile::GetAttribute(int32 attribute) const {
  if (path_.empty()) return kFalse;
  std::error_code error;
  const fs::file_status status = fs::status(ToPath(path_), error);
  if (error) return kFalse;
  switch (attribute) {
    case kIsRegularFile:
      return fs::is_regular_file(status) ? kTrue : kFalse;
    case kIsFolder:
      return fs::is_directory(status) ? kTrue : kFalse;
    default:
      return kFalse;
  }
}

bool16 AFile::GetAttribute(TimeAttribute attribute, IDTime& time) const {
  if (path_.empty()) return kFalse;
  struct stat information {};
  if (::stat(path_.c_str(), &information) != 0) return kFalse;
  switch (attribute) {
    case kAccessTime:
      time = IDTime(TimespecToTicks(information.st_atim));
      return kTrue;
    case kStatusChangeTime:
      time = IDTime(TimespecToTicks(information.st_ctim));
      return kTrue;
    case kModificationTime:
      time = IDTime(TimespecToTicks(information.st_mtim));
      return kTrue;
  }
  return kFalse;
}

bool16 AFile::AppendName(const std::string& utf8Name) {
  if (!IsValidComponent(utf8Name)) {
    // After a refused name the object no longer names the folder, so a following Delete fails
    // instead of acting on it.
    path_.clear();
    return kFalse;
  }
  if (path_.empty()) {
    path_ = utf8Name;
    return kTrue;
  }
  StripTrailingSlashes(path_);
  // Only the root still ends in a slash here: "/" and "a" give "/a", "/a//" and "b" give "/a/b".
  if (path_.back() != '/') path_.push_back('/');
  path_ += utf8Name;
  return kTrue;
}

bool16 AFile::AppendName(const WideString& name) { return AppendName(name.GetSystemString()); }

ErrorCode AFile::MakeDirectory(bool16 createParents) const {
  if (path_.empty()) return kFailure;
  std::error_code error;
  const fs::path path = ToPath(path_);
  if (createParents) {
    fs::create_directories(path, error);
  } else {
    fs::create_directory(path, error);
  }
  if (error) return kFailure;
  // A folder that already existed raises no error and counts as success.
  return fs::is_directory(path, error) ? kSuccess : kFailure;
}

ErrorCode AFile::Delete() const {
  if (path_.empty()) return kFailure;
  std::error_code error;
  // Removing a missing file gives false without an error, hence both checks; a folder goes only
  // when empty.
  const bool removed = fs::remove(ToPath(path_), error);
  return removed && !error ? kSuccess : kFailure;
}

std::string AFile::GetFileName() const {
  std::string path = path_;
  StripTrailingSlashes(path);
  if (path == "/") return {};
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

AFile AFile::GetParent() const {
  std::string path = path_;
  StripTrailingSlashes(path);
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  if (slash == 0) return AFile("/");
  path.resize(slash);
  // Doubled separators leave a slash behind: "/a//b" is cut to "/a/", then becomes "/a".
  StripTrailingSlashes(path);
  return AFile(path);
}

uint64 AFile::GetSize() const {
  if (path_.empty()) return 0;
  // One look at the file (links followed): the size of a regular file, else 0.
  struct stat information {};
  if (::stat(path_.c_str(), &information) != 0 || !S_ISREG(information.st_mode)) return 0;
  return static_cast<uint64>(information.st_size);
}
