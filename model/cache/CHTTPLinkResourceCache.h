// The asset cache, less the naming of Korvex resources.
#pragma once

#include <atomic>
#include <string>

#include "CPMUnknown.h"
#include "IHTTPLinkResourceCache.h"
#include "cache/CacheContents.h"

// Implements every operation of IHTTPLinkResourceCache and the file names of
// web links; a subclass names Korvex resources. Lives on the session boss
// from session start to quit. Main thread only, and it takes no lock: its
// operations take link resources, which are document objects, and every
// caller (start-up, shutdown, handler content operations, scripts, menus)
// runs there. Holds no interface pointers between calls: the properties
// and the resources' information are queried afresh each time.
class CHTTPLinkResourceCache : public CPMUnknown<IHTTPLinkResourceCache> {
 public:
  explicit CHTTPLinkResourceCache(IPMUnknown* boss);
  ~CHTTPLinkResourceCache() override;

  // True when the resource is named as a Korvex asset or workflow file.
  virtual bool UsesKorvexNaming(ILinkResource* resource) = 0;
  // For a `resolution` argument: the resolution the resource's information
  // has in force.
  static constexpr int32 kResolutionInForce = -1;
  // The UTF-8 file name of a Korvex resource at `resolution` (or at the one
  // in force), already safe (CacheNaming); empty when none can be built.
  // Leaves the resource's resolution as it was.
  virtual std::string GetKorvexFileName(ILinkResource* resource, int32 resolution) = 0;

  bool Initialize() override;
  bool UseConfiguredFolder() override;
  bool ApplySizeLimit() override;
  bool IsOverLimit() override;
  bool TrimIfOverLimit() override;
  bool LastTrimLeftFiles() const override { return lastTrimLeftFiles_.load(); }
  bool HasContents() override;
  bool Clear() override;
  uint64 GetSize(uint64& folderSize) override;
  bool IsCached(ILinkResource* resource) override;
  IDFile GetCachedFile(ILinkResource* resource) override;
  bool GetCacheFile(ILinkResource* resource, IDFile& file) override;
  void FindCacheFiles(const std::vector<ILinkResource*>& resources, std::vector<IDFile>& files,
                      std::vector<bool>& cached) override;
  IDFile GetCachedFileAtResolution(ILinkResource* resource, int32 resolution) override;
  void FindCacheFilesAtResolution(const std::vector<ILinkResource*>& resources, int32 resolution,
                                  std::vector<IDFile>& files, std::vector<bool>& cached) override;
  bool DeleteFile(const IDFile& file) override;
  bool DeleteCachedFile(ILinkResource* resource) override;
  IDFile GetFolder() const override;
  bool IsInitialized() const override;
  uint64 GetLimit() const override;
  std::string GetUnusedReason() const override;
  std::string GetConfiguredFolderProblem() const override;

 protected:
  // The UTF-8 file name of a web link, already safe; empty when none can be built.
  std::string GetWebLinkFileName(ILinkResource* resource) const;
  // CacheNaming::OriginTag of the resource's URI; empty without a host.
  static std::string OriginTagOf(ILinkResource* resource);

 private:
  // The resource's cache file at `resolution` (kResolutionInForce: at the
  // one in force); empty while not initialised or without a name.
  IDFile FindCacheFile(ILinkResource* resource, int32 resolution = kResolutionInForce);
  // The cache file when it is an existing, non-empty regular file; else empty.
  IDFile FindCachedFile(ILinkResource* resource, int32 resolution = kResolutionInForce);
  // FindCacheFiles and FindCacheFilesAtResolution: not guarded.
  void FindCacheFilesAt(const std::vector<ILinkResource*>& resources, int32 resolution, std::vector<IDFile>& files,
                        std::vector<bool>& cached);
  // Whether `file` (a cache file path) is a usable cache entry: itself a
  // non-empty regular file of this user, never through a symbolic link.
  static bool IsCachedFile(const IDFile& file);

  bool initialised_ = false;
  // Written by every trim, on whichever thread quits or trims.
  std::atomic<bool> lastTrimLeftFiles_{false};
  std::string unusedReason_ = "the cache has not been set up yet";
  std::string configuredFolderProblem_;
  CacheContents contents_;  // folder, limit, size and the two indexes
};
