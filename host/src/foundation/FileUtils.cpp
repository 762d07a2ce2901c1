#include "FileUtils.h"

#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "foundation/AtomicFileWriter.h"

#include <sys/stat.h>

namespace FileUtils {
namespace {

// An explicit list, because the C standard leaves the behaviour of fopen undefined for other mode
// strings.
constexpr std::array<const char*, 15> kModes = {"r",  "w",   "a",   "rb",  "wb",  "ab",  "r+", "w+",
                                                "a+", "rb+", "wb+", "ab+", "r+b", "w+b", "a+b"};

bool IsKnownMode(const char* mode) {
  for (const char* known : kModes) {
    if (std::strcmp(known, mode) == 0) return true;
  }
  return false;
}

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

}  // namespace

FILE* OpenFile(const IDFile& file, const char* mode) {
  if (mode == nullptr || !IsKnownMode(mode) || !file.HasPath()) return nullptr;
  // "e" (glibc): close on exec, so programs the host starts do not inherit it.
  const std::string modeWithCloseOnExec = std::string(mode) + "e";
  return std::fopen(file.GetPath().c_str(), modeWithCloseOnExec.c_str());
}

ErrorCode WriteFileAtomically(const IDFile& target, std::string_view bytes) {
  if (!target.HasPath()) return kFailure;
  AtomicFileWriter writer(target.GetPath());
  if (!writer.Open() || !writer.Write(bytes)) return kFailure;
  // A file written again keeps the permissions its owner gave it.
  struct stat existing {};
  // With no regular file at the target, the mode from creation stays. The mask 07777 keeps the
  // special bits along with the usual nine.
  if (::stat(target.GetPath().c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
      !writer.SetPermissions(existing.st_mode & 07777))
    return kFailure;
  if (!writer.Commit()) return kFailure;
  return kSuccess;
}

bool ReadFile(const IDFile& file, std::string& out) {
  if (!file.HasPath()) return false;
  std::unique_ptr<FILE, FileCloser> stream(OpenFile(file, "rb"));
  if (!stream) return false;
  std::string content;
  // A regular file's size is known: the text is not copied again each time
  // it outgrows its buffer (a large document is read whole).
  struct stat information {};
  if (::fstat(::fileno(stream.get()), &information) == 0 && S_ISREG(information.st_mode) && information.st_size > 0)
    content.reserve(static_cast<std::size_t>(information.st_size));
  std::array<char, 65536> buffer;
  for (;;) {
    const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), stream.get());
    content.append(buffer.data(), count);
    if (count < buffer.size()) break;
  }
  if (std::ferror(stream.get())) return false;
  out = std::move(content);
  return true;
}

bool GetAppFolder(IDFile& out) {
  std::error_code error;
  // On Linux this link names the running executable, independent of the working directory.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !program.has_parent_path()) return false;
  const std::u8string folder = program.parent_path().u8string();
  out = IDFile(std::string(folder.begin(), folder.end()));
  return true;
}

}  // namespace FileUtils
