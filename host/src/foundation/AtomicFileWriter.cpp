/*
 * Replaces one file so that its name leads to either the old content or the new. Open resolves
 * links and creates a hidden temporary file beside the target, Write fills it, and Commit syncs,
 * closes and renames it. The steps share the descriptor and the temporary path, which also tell
 * Discard what is left to clean up. Failing system calls pass through Failed, which keeps the
 * first error.
 */
#include "foundation/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

namespace {

constexpr int kCreateAttempts = 16;

// The process id separates processes and the counter separates calls within one, across threads
// too. The random part helps when a process id is reused and an old temporary file is still there.
std::string TemporarySuffix() {
  static std::atomic<uint32> counter{0};
  thread_local std::mt19937 generator{std::random_device{}()};
  return ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1)) + "." +
         std::to_string(generator());
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::string targetPath) : targetPath_(std::move(targetPath)) {}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

// Gives "/a" for "/a/b", "/" for "/b" and "." for a bare "b", so the result can always be opened
// as a folder.
std::string AtomicFileWriter::FolderOfTarget() const {
  const std::size_t slash = targetPath_.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return targetPath_.substr(0, slash);
}

bool AtomicFileWriter::FollowLinks(const std::string& path, std::string& resolved) {
  constexpr int kMostLinks = 40;  // as the kernel's own bound (ELOOP)
  std::string current = path;
  // The bound is inclusive: 40 links may be followed, and one more pass checks that the last name
  // is no link.
  for (int followed = 0; followed <= kMostLinks; ++followed) {
    struct stat information {};
    if (::lstat(current.c_str(), &information) != 0 || !S_ISLNK(information.st_mode)) {
      // Not a link (or nothing there yet): this is the file.
      resolved = current;
      return true;
    }
    // The extra byte makes truncation visible, since readlink cuts silently: a result that fills
    // the whole buffer may be incomplete. Some links, such as those in /proc, report size 0 and
    // get 4096 bytes.
    std::string target(static_cast<std::size_t>(information.st_size > 0 ? information.st_size : 4096) + 1, '\0');
    const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
    if (length < 0) return false;
    if (static_cast<std::size_t>(length) >= target.size()) {
      errno = ENAMETOOLONG;
      return false;
    }
    target.resize(static_cast<std::size_t>(length));
    if (target.empty()) {
      errno = ENOENT;
      return false;
    }
    // A relative link counts from the folder that holds it: "/a/b" pointing to "c" gives "/a/c".
    if (target.front() != '/') {
      const std::size_t slash = current.rfind('/');
      if (slash != std::string::npos) target = current.substr(0, slash + 1) + target;
    }
    current = std::move(target);
  }
  errno = ELOOP;
  return false;
}

std::string AtomicFileWriter::Reason() const {
  if (error_ == 0) return {};
  if (error_ == kNotARegularFileError) return "not a regular file";
  return std::strerror(error_);
}

bool AtomicFileWriter::Open() {
  if (targetPath_.empty() || targetPath_.back() == '/' || descriptor_ >= 0) return Failed(EINVAL);
  // The user's file is the one the name leads to; what is not a regular file
  // is never replaced (a rename would put a file in place of a device).
  std::string resolved;
  if (!FollowLinks(targetPath_, resolved)) return Failed(errno);
  struct stat existing {};
  if (::stat(resolved.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) return Failed(kNotARegularFileError);
  targetPath_ = std::move(resolved);
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    // A hidden name beside the target, so the rename stays in one file system.
    const std::size_t slash = targetPath_.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string candidate = targetPath_.substr(0, nameStart) + "." + targetPath_.substr(nameStart) + TemporarySuffix();
    // O_EXCL makes an existing name fail with EEXIST instead of opening someone else's file; only
    // that error is worth another suffix.
    const int descriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
      descriptor_ = descriptor;
      temporaryPath_ = std::move(candidate);
      return true;
    }
    if (errno != EEXIST) return Failed(errno);
  }
  return Failed(EEXIST);
}

bool AtomicFileWriter::Write(std::string_view bytes) {
  if (descriptor_ < 0) return false;
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    // A signal arriving before anything was written is no failure; the same bytes are tried again.
    if (written < 0 && errno == EINTR) continue;
    // A return of 0 sets no errno and would loop forever, so it is reported as EIO.
    if (written <= 0) return Failed(written < 0 ? errno : EIO);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool AtomicFileWriter::SetPermissions(uint32 permissions) {
  if (descriptor_ < 0) return Failed(EBADF);
  return ::fchmod(descriptor_, static_cast<mode_t>(permissions)) == 0 || Failed(errno);
}

bool AtomicFileWriter::Commit() {
  if (descriptor_ < 0) return Failed(EBADF);
  // The data must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete content.
  bool good = ::fsync(descriptor_) == 0 || Failed(errno);
  good = (::close(descriptor_) == 0 || Failed(errno)) && good;
  // Reset even when close failed, so that Discard does not close the same number twice.
  descriptor_ = -1;
  good = good && (::rename(temporaryPath_.c_str(), targetPath_.c_str()) == 0 || Failed(errno));
  if (!good) {
    Discard();
    return false;
  }
  // The temporary name no longer exists; clearing it keeps the destructor from unlinking that
  // path.
  temporaryPath_.clear();
  // Make the rename itself durable; the new content is in place either way.
  const int folder = ::open(FolderOfTarget().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

bool AtomicFileWriter::Failed(int error) {
  if (error_ == 0) error_ = error;
  return false;
}

void AtomicFileWriter::Discard() {
  if (descriptor_ >= 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
  if (!temporaryPath_.empty()) {
    ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
  }
}
