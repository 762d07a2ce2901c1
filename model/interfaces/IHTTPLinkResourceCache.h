// The asset cache on the session: where downloaded link content lives.
#pragma once

#include "AFile.h"
#include "IPMUnknown.h"
#include "UIDRef.h"
#include "VarnelConnectorID.h"

class IHTTPLinkResourceCache : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IHTTPLINKRESOURCECACHE;

  // Sets up the cache folder once and applies the size limit.
  virtual bool Initialize() = 0;
  // Makes the configured cache folder the base of the cache folder when possible.
  virtual bool UseConfiguredFolder() = 0;
  // Reads the limit from the properties and trims when needed.
  virtual bool ApplySizeLimit() = 0;
  // Measures without rebuilding; true when above a non-zero limit.
  virtual bool IsOverLimit() = 0;
  // Measures with rebuild and trims when above a non-zero limit.
  virtual bool TrimIfOverLimit() = 0;
  virtual bool HasContents() = 0;
  // Deletes the whole folder and empties the indexes.
  virtual bool Clear() = 0;
  // Measures and returns the size in bytes; `folderSize` is what the file
  // library reports for the folder itself.
  virtual uint64 GetSize(uint64& folderSize) = 0;
  virtual bool IsCached(const UIDRef& resource) = 0;
  virtual IDFile GetCachedFile(const UIDRef& resource) = 0;
  virtual bool GetCacheFile(const UIDRef& resource, IDFile& file) = 0;
  virtual bool DeleteFile(const IDFile& file) = 0;
  virtual bool DeleteCachedFile(const UIDRef& resource) = 0;
};
