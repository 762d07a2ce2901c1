#include "databases/DocumentLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "foundation/AtomicFileWriter.h"

namespace host {
namespace {

constexpr std::chrono::seconds kDefaultWait{30};

// The holder's process ID as its lock file says; empty while it has not
// written it yet.
std::string HolderOf(int descriptor) {
  char text[32] = {};
  const ssize_t length = ::pread(descriptor, text, sizeof text - 1, 0);
  if (length <= 0) return {};
  std::string pid(text, static_cast<std::size_t>(length));
  while (!pid.empty() && (pid.back() < '0' || pid.back() > '9')) pid.pop_back();
  for (char digit : pid) {
    if (digit < '0' || digit > '9') return {};
  }
  return pid;
}

// True while `descriptor` is the file `path` names: a holder that let go
// removed it, and a later one may have made a new one.
bool IsInPlace(int descriptor, const std::string& path) {
  struct stat held {};
  struct stat named {};
  return ::fstat(descriptor, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

void WriteHolder(int descriptor) {
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(descriptor, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(descriptor, pid.data(), pid.size(), 0);
  }
}

}  // namespace

DocumentLock::~DocumentLock() {
  // Removed while still held, so that nobody takes a lock on a name that is gone.
  ::unlink(lockFile_.c_str());
  ::close(descriptor_);
}

std::string DocumentLock::LockFileOf(const std::string& path) {
  std::string file = path;
  AtomicFileWriter::FollowLinks(path, file);
  const std::size_t slash = file.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return file.substr(0, nameStart) + "." + file.substr(nameStart) + ".lock";
}

std::chrono::milliseconds DocumentLock::DefaultWait() {
  const char* configured = std::getenv("VCHOST_LOCK_WAIT");
  if (configured != nullptr && *configured != '\0') {
    char* end = nullptr;
    const double seconds = std::strtod(configured, &end);
    if (end != nullptr && *end == '\0' && seconds >= 0 && seconds <= 24 * 3600) {
      return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    }
  }
  return kDefaultWait;
}

std::unique_ptr<DocumentLock> DocumentLock::Acquire(const std::string& path, std::chrono::milliseconds wait,
                                                    std::string& error, bool* unavailable) {
  if (unavailable != nullptr) *unavailable = false;
  const std::string lockFile = LockFileOf(path);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  auto pause = std::chrono::milliseconds(5);
  for (;;) {
    const int descriptor = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
      const int reason = errno;
      if (unavailable != nullptr) *unavailable = true;
      error = "cannot lock " + path + ": " + lockFile + ": " + std::strerror(reason);
      return nullptr;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
      if (IsInPlace(descriptor, lockFile)) {
        WriteHolder(descriptor);
        return std::unique_ptr<DocumentLock>(new DocumentLock(lockFile, descriptor));
      }
      // Its holder let go and removed it: the next round meets the one in place.
      ::close(descriptor);
      continue;
    }
    const int reason = errno;
    std::string holder = reason == EWOULDBLOCK ? HolderOf(descriptor) : std::string();
    if (reason != EWOULDBLOCK) {
      ::close(descriptor);
      error = "cannot lock " + path + ": " + std::strerror(reason);
      return nullptr;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      // A holder that has only just taken the lock may not have written its ID yet.
      for (int attempt = 0; holder.empty() && attempt < 10; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        holder = HolderOf(descriptor);
      }
      ::close(descriptor);
      error = path + ": in use by another session" + (holder.empty() ? std::string() : " (pid " + holder + ")");
      return nullptr;
    }
    ::close(descriptor);
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
}

}  // namespace host
