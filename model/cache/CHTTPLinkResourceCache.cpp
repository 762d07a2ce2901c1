#include "cache/CHTTPLinkResourceCache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <unordered_set>

#include "IVCProperties.h"
#include "InterfacePtr.h"
#include "cache/AbandonedDownloads.h"
#include "cache/CacheDownload.h"
#include "cache/CacheFilesInUse.h"
#include "cache/CacheFolder.h"
#include "cache/CacheNaming.h"
#include "cache/CacheTally.h"
#include "util/TextFunctions.h"

namespace {

constexpr uint64 kBytesPerMegabyte = 1'048'576;

// True when `path` names, itself and not through a symbolic link, a
// non-empty regular file of this user. Anything else planted under a cache
// name (a link to another file, a device, a FIFO, someone else's file) is
// never read or handed to the host as content. The entry is looked at
// first, so no device or FIFO is ever opened, then opened without following
// a link and checked again on what was opened, so an entry swapped between
// the two looks is not taken either.
bool IsUsableCacheEntry(const std::string& path) {
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return false;
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct stat opened {};
  const bool usable = ::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_dev == named.st_dev &&
                      opened.st_ino == named.st_ino && opened.st_uid == ::geteuid() && opened.st_size > 0;
  ::close(descriptor);
  return usable;
}

bool IsFolderEntry(const std::string& path) {
  struct stat named {};
  return ::lstat(path.c_str(), &named) == 0 && S_ISDIR(named.st_mode);
}

// A name read from a folder listing costs a small fraction of the file-system
// queries that tell whether one file is cached: a list of resources is
// answered from the listing when it has at least one resource per this many
// files the cache last counted.
constexpr std::size_t kFilesPerLookupForListing = 10;
// Without a count of this session's (the size came from the tally), the
// shortest list answered from a listing.
constexpr std::size_t kShortestListWithoutCount = 64;

// The cache folder opened for reading its names and looking at its files
// by name: a query by name inside the open folder costs less than one by
// the whole path. Closed with the object.
class OpenFolder {
 public:
  explicit OpenFolder(const std::string& path)
      : descriptor_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), user_(::geteuid()) {}
  ~OpenFolder() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  // The names in the folder, read without a query per file; false when it
  // cannot be read (the caller then looks at each file by its path).
  bool ReadNames(std::unordered_set<std::string>& names) const {
    if (descriptor_ < 0) return false;
    const int listing = ::dup(descriptor_);
    if (listing < 0) return false;
    DIR* folder = ::fdopendir(listing);
    if (folder == nullptr) {
      ::close(listing);
      return false;
    }
    ::rewinddir(folder);
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) names.insert(entry->d_name);
    const bool read = errno == 0;
    ::closedir(folder);
    return read;
  }
  // Whether `name` in the folder is itself, not through a symbolic link, a
  // regular file of this user that is not empty: the test of a usable cache
  // entry without opening it. What is handed to the host as content is
  // checked again on opening (IsUsableCacheEntry).
  bool HoldsContent(const std::string& name) const {
    struct stat information {};
    return ::fstatat(descriptor_, name.c_str(), &information, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(information.st_mode) && information.st_uid == user_ && information.st_size > 0;
  }

 private:
  int descriptor_;
  uid_t user_;  // this process's effective user, asked once
};

// Nothing may throw across a host call: an exception (out of memory) becomes
// the operation's failure result.
template <class Result, class Operation>
Result Guarded(Result failure, Operation&& operation) noexcept {
  try {
    return operation();
  } catch (...) {
    return failure;
  }
}

}  // namespace

CHTTPLinkResourceCache::CHTTPLinkResourceCache(IPMUnknown* boss) : CPMUnknown<IHTTPLinkResourceCache>(boss) {
  contents_.SetKeep(&CacheFilesInUse::IsHeld);
}

CHTTPLinkResourceCache::~CHTTPLinkResourceCache() = default;

bool CHTTPLinkResourceCache::Initialize() {
  return Guarded(false, [this] {
    if (initialised_) return true;
    // False both when no folder is configured and when it cannot be used. Either way the default
    // folder is tried, and the problem stays readable through GetConfiguredFolderProblem.
    if (!UseConfiguredFolder()) {
      IDFile base;
      IDFile folder;
      std::string problem;
      if (!CacheFolder::QueryLocalAppDataFolder(base, &problem) ||
          !CacheFolder::MakeCacheFolder(base, folder, &problem)) {
        // The cache stays uninitialised, so a later call tries again from the start.
        unusedReason_ = problem;
        return false;
      }
      contents_.SetFolder(folder);
    }
    initialised_ = true;
    unusedReason_.clear();
    // Downloads of a process that died are never committed: their partial
    // files would otherwise stay for good when there is no size limit.
    AbandonedDownloads::RemoveFrom(contents_.GetFolder());
    // The result is not used: a limit that cannot be applied does not keep the cache from being
    // set up.
    ApplySizeLimit();
    return true;
  });
}

bool CHTTPLinkResourceCache::UseConfiguredFolder() {
  return Guarded(false, [this] {
    // The properties live on the same (session) boss.
    InterfacePtr<IVCProperties> properties(this, UseDefaultIID());
    const IDFile configured = properties ? properties->GetCacheDir() : IDFile();
    // Cleared before the first return, so an old problem does not outlive the setting that caused
    // it.
    configuredFolderProblem_.clear();
    if (!configured.HasPath()) return false;
    // A relative folder would be taken from whatever the working folder is,
    // so the cache would move with it: it is not used.
    if (configured.GetPath().front() != '/') {
      configuredFolderProblem_ = "vc.cache_dir " + configured.GetPath() + ": a relative path, not used";
      return false;
    }
    IDFile folder;
    std::string problem;
    if (!CacheFolder::MakeCacheFolder(configured, folder, &problem)) {
      configuredFolderProblem_ = "vc.cache_dir " + configured.GetPath() + " not used: " + problem;
      return false;
    }
    // Reached only with a usable folder; after a failure the contents keep the folder they had.
    contents_.SetFolder(folder);
    return true;
  });
}

bool CHTTPLinkResourceCache::ApplySizeLimit() {
  return Guarded(false, [this] {
    InterfacePtr<IVCProperties> properties(this, UseDefaultIID());
    if (!properties) return false;
    contents_.SetLimit(static_cast<uint64>(properties->GetCacheLimit()) * kBytesPerMegabyte);
    // The limit is in force whatever the trim could delete.
    TrimIfOverLimit();
    return true;
  });
}

bool CHTTPLinkResourceCache::IsOverLimit() {
  return Guarded(false, [this] { return contents_.IsOverLimit(); });
}

bool CHTTPLinkResourceCache::TrimIfOverLimit() {
  const bool trimmed = Guarded(false, [this] { return contents_.TrimIfOverLimit(); });
  lastTrimLeftFiles_.store(!trimmed);
  return trimmed;
}

bool CHTTPLinkResourceCache::HasContents() {
  // Goes by bytes, not files: a folder with nothing but empty files, or one whose walk failed,
  // counts as having no contents.
  return Guarded(false, [this] { return contents_.HasContents(); });
}

bool CHTTPLinkResourceCache::Clear() {
  return Guarded(false, [this] {
    if (!initialised_) return false;
    return contents_.Clear() == kSuccess;
  });
}

uint64 CHTTPLinkResourceCache::GetSize(uint64& folderSize) {
  return Guarded(uint64{0}, [this, &folderSize] { return contents_.GetSize(folderSize); });
}

bool CHTTPLinkResourceCache::IsCached(ILinkResource* resource) {
  return Guarded(false, [this, resource] { return FindCachedFile(resource).HasPath(); });
}

IDFile CHTTPLinkResourceCache::GetCachedFile(ILinkResource* resource) {
  return Guarded(IDFile(), [this, resource] { return FindCachedFile(resource); });
}

bool CHTTPLinkResourceCache::GetCacheFile(ILinkResource* resource, IDFile& file) {
  return Guarded(false, [this, resource, &file] {
    file = FindCacheFile(resource);
    // A download lands by rename, which replaces a file or a symbolic link
    // of that name but not a folder: the resource then has no cache file.
    if (file.HasPath() && IsFolderEntry(file.GetPath())) file = IDFile();
    return file.HasPath();
  });
}

void CHTTPLinkResourceCache::FindCacheFiles(const std::vector<ILinkResource*>& resources, std::vector<IDFile>& files,
                                            std::vector<bool>& cached) {
  files.assign(resources.size(), IDFile());
  cached.assign(resources.size(), false);
  Guarded(false, [&] {
    FindCacheFilesAt(resources, kResolutionInForce, files, cached);
    return true;
  });
}

IDFile CHTTPLinkResourceCache::GetCachedFileAtResolution(ILinkResource* resource, int32 resolution) {
  return Guarded(IDFile(), [this, resource, resolution] { return FindCachedFile(resource, resolution); });
}

void CHTTPLinkResourceCache::FindCacheFilesAtResolution(const std::vector<ILinkResource*>& resources, int32 resolution,
                                                        std::vector<IDFile>& files, std::vector<bool>& cached) {
  files.assign(resources.size(), IDFile());
  cached.assign(resources.size(), false);
  Guarded(false, [&] {
    FindCacheFilesAt(resources, resolution, files, cached);
    return true;
  });
}

void CHTTPLinkResourceCache::FindCacheFilesAt(const std::vector<ILinkResource*>& resources, int32 resolution,
                                              std::vector<IDFile>& files, std::vector<bool>& cached) {
  for (std::size_t index = 0; index < resources.size(); ++index) files[index] = FindCacheFile(resources[index], resolution);
  const bool counted = contents_.Walks() > 0;
  const bool longEnough = counted ? resources.size() * kFilesPerLookupForListing >= contents_.GetIndex().FileCount()
                                  : resources.size() >= kShortestListWithoutCount;
  std::unordered_set<std::string> names;
  const bool wanted = initialised_ && resources.size() > 1 && longEnough;
  const std::unique_ptr<OpenFolder> folder(wanted ? new OpenFolder(contents_.GetFolder().GetPath()) : nullptr);
  const bool listed = folder && folder->ReadNames(names);
  for (std::size_t index = 0; index < resources.size(); ++index) {
    if (!files[index].HasPath()) continue;
    if (!listed) {
      cached[index] = IsCachedFile(files[index]);
      continue;
    }
    const std::string name = files[index].GetFileName();
    cached[index] = names.count(name) != 0 && folder->HoldsContent(name);
  }
  // As GetCacheFile answers: a name a folder holds can take no download. A
  // name the listing does not hold is no folder either: no look needed.
  for (std::size_t index = 0; index < resources.size(); ++index) {
    if (cached[index] || !files[index].HasPath()) continue;
    if (listed && names.count(files[index].GetFileName()) == 0) continue;
    if (IsFolderEntry(files[index].GetPath())) files[index] = IDFile();
  }
}

bool CHTTPLinkResourceCache::DeleteFile(const IDFile& file) {
  return Guarded(false, [this, &file] {
    if (!initialised_ || !CacheFolder::IsDirectlyInside(file, contents_.GetFolder())) return false;
    if (!file.Exists()) return true;
    bool deleted = false;
    CacheTally::RecordChange(contents_.GetFolder().GetPath(), [&file, &deleted](int64_t& bytes) {
      struct stat information {};
      const bool sized = ::lstat(file.GetPath().c_str(), &information) == 0;
      deleted = file.Delete() == kSuccess;
      bytes = deleted && sized && S_ISREG(information.st_mode) ? -static_cast<int64_t>(information.st_size) : 0;
      return sized;
    });
    return deleted;
  });
}

bool CHTTPLinkResourceCache::DeleteCachedFile(ILinkResource* resource) {
  // Uses FindCacheFile rather than FindCachedFile, so an empty leftover is deleted too.
  return Guarded(false, [this, resource] { return DeleteFile(FindCacheFile(resource)); });
}

// UseConfiguredFolder can set a folder before Initialize has succeeded; it is not given out until
// then.
IDFile CHTTPLinkResourceCache::GetFolder() const { return initialised_ ? contents_.GetFolder() : IDFile(); }

bool CHTTPLinkResourceCache::IsInitialized() const { return initialised_; }

uint64 CHTTPLinkResourceCache::GetLimit() const { return contents_.GetLimit(); }

std::string CHTTPLinkResourceCache::GetUnusedReason() const { return initialised_ ? std::string() : unusedReason_; }

std::string CHTTPLinkResourceCache::GetConfiguredFolderProblem() const { return configuredFolderProblem_; }

std::string CHTTPLinkResourceCache::GetWebLinkFileName(ILinkResource* resource) const {
  if (resource == nullptr) return {};
  const std::string scheme = ToUTF8(resource->GetURI().GetComponent(URI::kScheme));
  const std::string shortName = ToUTF8(resource->GetShortName(kFalse));
  return CacheNaming::WebLinkFileName(scheme, OriginTagOf(resource), resource->GetModificationTime().GetTime(),
                                      resource->GetSize(), shortName);
}

std::string CHTTPLinkResourceCache::OriginTagOf(ILinkResource* resource) {
  if (resource == nullptr) return {};
  const URI uri = resource->GetURI();
  return CacheNaming::OriginTag(ToUTF8(uri.GetComponent(URI::kScheme)), ToUTF8(uri.GetComponent(URI::kAuthority)));
}

IDFile CHTTPLinkResourceCache::FindCacheFile(ILinkResource* resource, int32 resolution) {
  if (!initialised_ || resource == nullptr) return {};
  const std::string name =
      UsesKorvexNaming(resource) ? GetKorvexFileName(resource, resolution) : GetWebLinkFileName(resource);
  // Safe names never look like temporary downloads; this keeps it so even
  // for a subclass that names files differently.
  if (name.empty() || CacheDownload::IsTemporaryName(name)) return {};
  IDFile file;
  file.SetPath(contents_.GetFolder().GetPath());
  if (!file.AppendName(name)) return {};
  return file;
}

IDFile CHTTPLinkResourceCache::FindCachedFile(ILinkResource* resource, int32 resolution) {
  IDFile file = FindCacheFile(resource, resolution);
  if (!IsCachedFile(file)) return {};
  return file;
}

bool CHTTPLinkResourceCache::IsCachedFile(const IDFile& file) {
  return file.HasPath() && IsUsableCacheEntry(file.GetPath());
}
