/*
 * Converts between UTF-8 paths and IDFile, creates temporary files, copies files and deletes
 * folders, with the outcome given as kSuccess or kFailure. A copy reads from a scoped descriptor
 * into an AtomicFileWriter, so the target changes only at Commit. When an earlier step fails, the
 * old target stays and the writer's destructor removes the partial file.
 */
#include "CoreFileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/AtomicFileWriter.h"

namespace CoreFileUtils {
namespace {

namespace fs = std::filesystem;

// Going through char8_t tells std::filesystem that the bytes are UTF-8.
fs::path ToPath(const std::string& utf8Path) { return fs::path(std::u8string(utf8Path.begin(), utf8Path.end())); }

// A slash would lead into another folder, and a NUL would end the C path early, so that the suffix
// length no longer fits it.
bool IsSafeNamePart(const std::string& text) {
  return text.find('/') == std::string::npos && text.find('\0') == std::string::npos;
}

std::string TemporaryFolder() {
  const char* configured = std::getenv("TMPDIR");
  if (configured != nullptr && configured[0] != '\0') return configured;
  return "/tmp";
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
  int value = -1;
  ~Descriptor() {
    if (value >= 0) ::close(value);
  }
};

bool CopyContents(int source, AtomicFileWriter& writer) {
  std::array<char, 65536> buffer;
  for (;;) {
    const ssize_t count = ::read(source, buffer.data(), buffer.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) return true;
    if (!writer.Write(std::string_view(buffer.data(), static_cast<std::size_t>(count)))) return false;
  }
}

}  // namespace

ErrorCode UTF8ToAFile(const std::string& utf8, IDFile& out) {
  out = IDFile(utf8);
  return utf8.empty() ? kFailure : kSuccess;
}

ErrorCode AFileToUTF8(const IDFile& file, std::string& out) {
  out = file.GetPath();
  return out.empty() ? kFailure : kSuccess;
}

ErrorCode CreateUniqueTempFile(const std::string& prefix, const std::string& suffix, IDFile& out) {
  if (!IsSafeNamePart(prefix) || !IsSafeNamePart(suffix)) return kFailure;
  // mkostemps needs the suffix length to find the six X: a suffix of ".txt" passes 4.
  const std::string pattern = TemporaryFolder() + "/" + prefix + "XXXXXX" + suffix;
  // A writable copy, because mkostemps puts the chosen name in place of the X characters.
  std::vector<char> path(pattern.begin(), pattern.end());
  path.push_back('\0');
  // mkostemps creates the file exclusively with mode 0600.
  const int descriptor = ::mkostemps(path.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
  if (descriptor < 0) return kFailure;
  ::close(descriptor);
  out = IDFile(std::string(path.data()));
  return kSuccess;
}

ErrorCode CopyFileW(const IDFile& source, const IDFile& target, bool16 failIfExists, bool16 preserveModificationTime) {
  if (!source.HasPath() || !target.HasPath()) return kFailure;
  if (failIfExists && target.Exists()) return kFailure;
  Descriptor input{::open(source.GetPath().c_str(), O_RDONLY | O_CLOEXEC)};
  if (input.value < 0) return kFailure;
  struct stat information {};
  // Asking the open descriptor ensures that the type, permissions and times belong to the very
  // file being read.
  if (::fstat(input.value, &information) != 0 || !S_ISREG(information.st_mode)) return kFailure;
  AtomicFileWriter writer(target.GetPath());
  if (!writer.Open() || !CopyContents(input.value, writer)) return kFailure;
  // The mask drops the set-user-ID, set-group-ID and sticky bits, so a copy does not inherit them.
  if (!writer.SetPermissions(information.st_mode & 0777)) return kFailure;
  if (!writer.Commit()) return kFailure;
  if (preserveModificationTime) {
    const std::array<struct timespec, 2> times = {information.st_atim, information.st_mtim};
    // The target is already replaced here, so a failure is reported while the new content stays.
    if (::utimensat(AT_FDCWD, target.GetPath().c_str(), times.data(), 0) != 0) return kFailure;
  }
  return kSuccess;
}

ErrorCode DeleteDirectory(const IDFile& folder, bool16 onlyIfEmpty) {
  if (!folder.HasPath()) return kFailure;
  const fs::path path = ToPath(folder.GetPath());
  std::error_code error;
  // symlink_status does not follow links, so a link to a folder is refused rather than treated as
  // the folder.
  const fs::file_status status = fs::symlink_status(path, error);
  if (error || !fs::is_directory(status)) return kFailure;
  if (onlyIfEmpty) {
    // Removing a folder that still has entries sets the error, which gives kFailure below.
    fs::remove(path, error);
  } else {
    fs::remove_all(path, error);
  }
  if (error) return kFailure;
  return fs::exists(fs::symlink_status(path, error)) ? kFailure : kSuccess;
}

}  // namespace CoreFileUtils
