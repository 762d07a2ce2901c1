#include "cache/CacheFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>

#include "VarnelConnectorID.h"
#include "platform/Folders.h"

namespace CacheFolder {
namespace {

constexpr const char* kProductFolderName = kVarnelConnectorFolderName;
constexpr const char* kCacheFolderName = "Cache";

void Tell(std::string* problem, const std::string& text) {
  if (problem != nullptr) *problem = text;
}

std::string SystemReason(int error) { return std::generic_category().message(error); }

std::string OwnerText(const struct stat& information) {
  return "a folder owned by uid " + std::to_string(information.st_uid) + ", not by this user (uid " +
         std::to_string(::geteuid()) + ")";
}

struct FreeDeleter {
  void operator()(char* text) const { std::free(text); }
};

// The path a symbolic link finally leads to; empty, with errno set, when it
// leads nowhere (dangling, a loop).
std::string ResolvedPath(const std::string& path) {
  const std::unique_ptr<char, FreeDeleter> resolved(::realpath(path.c_str(), nullptr));
  return resolved ? std::string(resolved.get()) : std::string();
}

// Trimming deletes what it finds in the cache folder, so each of the cache's
// own folders must be a folder of this user. A symbolic link in its place is
// followed to a folder of this user, and `folder` becomes the resolved path;
// a link to anything else, or a folder someone else owns, is not used.
bool UseOwnFolder(IDFile& folder, std::string* problem) {
  const std::string path = folder.GetPath();
  struct stat information {};
  if (::lstat(path.c_str(), &information) != 0) {
    Tell(problem, path + ": " + SystemReason(errno));
    return false;
  }
  if (!S_ISLNK(information.st_mode)) {
    if (!S_ISDIR(information.st_mode)) {
      Tell(problem, path + ": not a folder");
      return false;
    }
    if (information.st_uid != ::geteuid()) {
      Tell(problem, path + ": " + OwnerText(information));
      return false;
    }
    return true;
  }
  const std::string target = ResolvedPath(path);
  if (target.empty()) {
    Tell(problem, path + ": a symbolic link that leads nowhere: " + SystemReason(errno));
    return false;
  }
  if (::stat(target.c_str(), &information) != 0 || !S_ISDIR(information.st_mode)) {
    Tell(problem, path + ": a symbolic link to " + target + ", which is not a folder");
    return false;
  }
  if (information.st_uid != ::geteuid()) {
    Tell(problem, path + ": a symbolic link to " + target + ", " + OwnerText(information));
    return false;
  }
  folder = IDFile(target);
  return true;
}

// Appends `name` to `folder`, creating that folder when nothing is there.
bool AppendAndMake(IDFile& folder, const char* name, std::string* problem) {
  if (!folder.AppendName(std::string(name))) {
    Tell(problem, folder.GetPath() + ": no room for " + name);
    return false;
  }
  struct stat information {};
  const bool missing = ::lstat(folder.GetPath().c_str(), &information) != 0 && errno == ENOENT;
  if (missing) {
    errno = 0;
    if (folder.MakeDirectory(kTrue) != kSuccess) {
      // The file library fails with the reason of the mkdir it made left in errno.
      const int error = errno;
      Tell(problem, "cannot create " + folder.GetPath() + (error != 0 ? ": " + SystemReason(error) : std::string()));
      return false;
    }
    // Whatever the umask: the folders hold the user's assets and settings.
    ::chmod(folder.GetPath().c_str(), 0700);
  }
  if (!UseOwnFolder(folder, problem)) return false;
  // The cache holds the user's assets, so only the user may list or read it,
  // also when an earlier version made it open to others.
  struct stat made {};
  if (std::string(name) == kCacheFolderName && ::stat(folder.GetPath().c_str(), &made) == 0 && (made.st_mode & 077) != 0) {
    ::chmod(folder.GetPath().c_str(), made.st_mode & 0700);
  }
  return true;
}

// Why `base` is not an existing folder.
std::string BaseProblem(const IDFile& base) {
  if (!base.HasPath()) return "no folder";
  struct stat information {};
  if (::stat(base.GetPath().c_str(), &information) != 0) return base.GetPath() + ": " + SystemReason(errno);
  return base.GetPath() + ": not a folder";
}

IDFile WithoutTrailingSlashes(const IDFile& folder) {
  std::string path = folder.GetPath();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return IDFile(path);
}

}  // namespace

bool IsExistingFolder(const IDFile& folder) { return folder.HasPath() && folder.GetAttribute(AFile::kIsFolder); }

bool MakeCacheFolder(const IDFile& base, IDFile& cacheFolder, std::string* problem) {
  if (!IsExistingFolder(base)) {
    Tell(problem, BaseProblem(base));
    return false;
  }
  IDFile folder = base;
  if (!AppendAndMake(folder, kProductFolderName, problem) || !AppendAndMake(folder, kCacheFolderName, problem)) {
    return false;
  }
  cacheFolder = folder;
  return true;
}

bool QueryLocalAppDataFolder(IDFile& folder, std::string* problem) {
  static std::mutex queryLock;
  std::optional<std::string> path;
  {
    std::lock_guard<std::mutex> guard(queryLock);
    path = vcplatform::LocalAppDataFolder();
  }
  if (!path) {
    Tell(problem, "no local application-data folder: neither XDG_DATA_HOME nor HOME is an absolute path");
    return false;
  }
  const IDFile found(*path);
  // Unlike the Windows folder it stands for, the XDG data folder need not
  // exist yet in a fresh home; it is created (private to the user) as XDG
  // asks of programs that store data there.
  if (!IsExistingFolder(found) && !vcplatform::EnsureFolder(*path, 0700)) {
    Tell(problem, "cannot create the local application-data folder " + *path);
    return false;
  }
  if (!IsExistingFolder(found)) {
    Tell(problem, BaseProblem(found));
    return false;
  }
  folder = found;
  return true;
}

bool IsDirectlyInside(const IDFile& file, const IDFile& cacheFolder) {
  if (!file.HasPath() || !cacheFolder.HasPath()) return false;
  const std::string name = file.GetFileName();
  if (name.empty() || name == "." || name == "..") return false;
  return file.GetParent() == WithoutTrailingSlashes(cacheFolder);
}

}  // namespace CacheFolder
