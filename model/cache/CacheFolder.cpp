#include "cache/CacheFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

#include "VarnelConnectorID.h"
#include "platform/Folders.h"

namespace CacheFolder {
namespace {

constexpr const char* kProductFolderName = kVarnelConnectorFolderName;
constexpr const char* kCacheFolderName = "Cache";

// A symbolic link, or a folder someone else owns, in place of one of the
// cache's own folders could steer trimming into files that are not the
// cache's: such a folder is not used.
bool IsOwnRealFolder(const IDFile& folder) {
  struct stat information {};
  return ::lstat(folder.GetPath().c_str(), &information) == 0 && S_ISDIR(information.st_mode) &&
         information.st_uid == ::geteuid();
}

bool AppendAndMake(IDFile& folder, const char* name) {
  if (!folder.AppendName(std::string(name))) return false;
  return folder.MakeDirectory(kTrue) == kSuccess && IsOwnRealFolder(folder);
}

IDFile WithoutTrailingSlashes(const IDFile& folder) {
  std::string path = folder.GetPath();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return IDFile(path);
}

}  // namespace

bool IsExistingFolder(const IDFile& folder) { return folder.HasPath() && folder.GetAttribute(AFile::kIsFolder); }

bool MakeCacheFolder(const IDFile& base, IDFile& cacheFolder) {
  if (!IsExistingFolder(base)) return false;
  IDFile folder = base;
  if (!AppendAndMake(folder, kProductFolderName) || !AppendAndMake(folder, kCacheFolderName)) return false;
  cacheFolder = folder;
  return true;
}

bool QueryLocalAppDataFolder(IDFile& folder) {
  static std::mutex queryLock;
  std::optional<std::string> path;
  {
    std::lock_guard<std::mutex> guard(queryLock);
    path = vcplatform::LocalAppDataFolder();
  }
  if (!path) return false;
  const IDFile found(*path);
  // Unlike the Windows folder it stands for, the XDG data folder need not
  // exist yet in a fresh home; it is created (private to the user) as XDG
  // asks of programs that store data there.
  if (!IsExistingFolder(found) && !vcplatform::EnsureFolder(*path, 0700)) return false;
  if (!IsExistingFolder(found)) return false;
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
