// The asset cache on the session: where downloaded link content lives.
#pragma once

#include <string>
#include <vector>

#include "IDFile.h"
#include "ILinkResource.h"
#include "IPMUnknown.h"
#include "VarnelConnectorID.h"

// The folder of downloaded link content, its file names, its measuring and
// its trimming. Main thread only (and any single thread at a time): the cache
// takes no lock, so its callers must never use it from two threads at once.
//
// A "resource" argument is the host's ILinkResource of a link resource, not
// counted by the callee; the system's ILinkResourceInfo is queried from it on
// every call. A null resource has no cache file.
class IHTTPLinkResourceCache : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IHTTPLINKRESOURCECACHE;

  // Sets up the cache folder once and applies the size limit. False when no
  // folder could be set up; the cache then stays uninitialised and reports
  // nothing as cached and no file paths.
  virtual bool Initialize() = 0;
  // Makes the configured "vc.cache_dir" the base of the cache folder when it
  // is an existing folder in which "VarnelConnector/Cache" can be made; false
  // (folder unchanged) otherwise. Keeps the indexes and the initialised flag.
  virtual bool UseConfiguredFolder() = 0;
  // Reads the limit from the properties and trims when needed; false without
  // a properties object on the session (the limit then stays as it was).
  virtual bool ApplySizeLimit() = 0;
  // Measures without rebuilding; true when above a non-zero limit.
  virtual bool IsOverLimit() = 0;
  // Measures with rebuild and trims, oldest first, to below three quarters of
  // the limit when above a non-zero limit; files in use stay. False when a
  // file it chose could not be deleted.
  virtual bool TrimIfOverLimit() = 0;
  // True when the last trim chose a file it then could not delete; false
  // before any trim. Reads what the trim recorded: no measurement.
  virtual bool LastTrimLeftFiles() const = 0;
  // Measures without rebuilding; true when the size is not 0.
  virtual bool HasContents() = 0;
  // Deletes the whole folder (then makes it again) and empties the indexes.
  // False when not initialised or the deletion failed.
  virtual bool Clear() = 0;
  // Measures without rebuilding and returns the size in bytes; `folderSize`
  // is what the host's file library reports for the folder itself.
  virtual uint64 GetSize(uint64& folderSize) = 0;
  // True when initialised and the resource's cache file exists and is not empty.
  virtual bool IsCached(ILinkResource* resource) = 0;
  // The resource's cache file when it exists and is not empty; else empty.
  virtual IDFile GetCachedFile(ILinkResource* resource) = 0;
  // Puts the resource's cache file path into `file` whether or not the file
  // exists; true when that path is not empty. A download into this path must
  // go through CacheDownload (a temporary name in the cache folder, then a
  // rename), so that a half-written file is never taken for cached content.
  virtual bool GetCacheFile(ILinkResource* resource, IDFile& file) = 0;
  // The cache files of many resources at once: for each of `resources`, its
  // cache file path as GetCacheFile gives it (empty when it has none) in
  // `files`, and whether that file is cached, as IsCached says, in `cached`
  // (both resized to the list). A list long enough against what the cache
  // holds is answered from one reading of the folder's names: only the
  // files found there are looked at further, not one file-system query per
  // resource.
  virtual void FindCacheFiles(const std::vector<ILinkResource*>& resources, std::vector<IDFile>& files,
                              std::vector<bool>& cached) = 0;
  // The resource's cache file at `resolution` (ILinkResourceInfo's
  // kResolutionLow or kResolutionHigh) when it exists and is not empty, as
  // IsCached says; else empty. A Korvex asset keeps each rendition in a file
  // of its own; any other resource has the one file of GetCachedFile at
  // every resolution. The resource's resolution in force is not changed.
  virtual IDFile GetCachedFileAtResolution(ILinkResource* resource, int32 resolution) = 0;
  // As FindCacheFiles, for each of `resources` its cache file at
  // `resolution` (as GetCachedFileAtResolution names it, whether or not it
  // exists) and whether that file is cached; answered the same way, from
  // one reading of the folder's names for a long list.
  virtual void FindCacheFilesAtResolution(const std::vector<ILinkResource*>& resources, int32 resolution,
                                          std::vector<IDFile>& files, std::vector<bool>& cached) = 0;
  // Deletes `file` if it exists (true when it did not exist). Only files
  // inside the cache folder are deleted; anything else gives false.
  virtual bool DeleteFile(const IDFile& file) = 0;
  // Deletes the resource's cache file if it exists (true when it did not exist).
  virtual bool DeleteCachedFile(ILinkResource* resource) = 0;

  // Read-only facts for diagnostics (vchost doctor); they measure nothing.
  // The cache folder; empty while not initialised.
  virtual IDFile GetFolder() const = 0;
  virtual bool IsInitialized() const = 0;
  // The size limit in bytes; 0 means no limit.
  virtual uint64 GetLimit() const = 0;
  // Why the cache is not in use: one line naming the folder and the reason
  // (a folder that cannot be made, a link to someone else's folder, no
  // application-data folder). Empty while initialised.
  virtual std::string GetUnusedReason() const = 0;
  // Why the configured "vc.cache_dir" is not the base of the cache folder (a
  // relative path, a folder that is missing or in which the cache's folders
  // cannot be), as found by the latest UseConfiguredFolder. Empty when it is
  // the base, or when none is configured.
  virtual std::string GetConfiguredFolderProblem() const = 0;
};
