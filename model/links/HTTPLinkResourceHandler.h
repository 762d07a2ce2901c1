// The link-resource handler of http and https resources: names and types a
// resource and gets its content into the asset cache or into temporary
// files of its own.
#pragma once

#include <memory>
#include <string>

#include "CPMUnknown.h"
#include "ILinkResourceHandler.h"
#include "links/HandlerTemporaryFiles.h"

class IHTTPLinkResourceCache;
class ILinkResource;
class ILinkResourceInfo;

// On the HTTP link-resource boss, one per resource, owned by the host, which
// never calls it from two threads at once. No operation raises an alert;
// failures are a null stream, kFailure or false.
class HTTPLinkResourceHandler : public CPMUnknown<ILinkResourceHandler> {
 public:
  explicit HTTPLinkResourceHandler(IPMUnknown* boss) : CPMUnknown<ILinkResourceHandler>(boss) {}
  // Releases the cache file it held (CacheFilesInUse), so a trim may take it.
  ~HTTPLinkResourceHandler() override;

  bool16 Init(const UIDRef& resource, const URI& uri) override;
  bool16 IsResourceURIValid(const UIDRef& resource, const URI& uri) const override;
  bool16 AreResourceIdsEquivalent(const URI& first, const URI& second) const override;
  FileTypeInfo GetResourceDataType(const UIDRef& resource, const URI& uri) override;
  WideString GetShortResourceName(const UIDRef& resource, const URI& uri, bool16 plain) override;
  WideString GetLongResourceName(const UIDRef& resource, const URI& uri, bool16 forUI) override;
  PMString GetResourceFormatName(const UIDRef&, const URI&) override { return PMString(); }
  bool16 AreStampsEquivalent(const WideString& first, const WideString& second) const override;

  bool16 CanReadResource(const UIDRef&, const URI&) const override { return Valid(); }
  bool16 CanWriteResource(const UIDRef&, const URI&) const override { return kFalse; }
  bool16 CanReadWriteResource(const UIDRef&, const URI&) const override { return kFalse; }
  bool16 CanCreateResourceStream(const UIDRef&, const URI&, bool16 writeAccess) const override {
    return valid_ && !writeAccess ? kTrue : kFalse;
  }
  IPMStream* CreateResourceReadStream(const UIDRef& resource, const URI& uri) override;
  IPMStream* CreateResourceWriteStream(const UIDRef&, const URI&) override { return nullptr; }
  IPMStream* CreateResourceReadWriteStream(const UIDRef&, const URI&) override { return nullptr; }

  bool16 CanCacheResource(const UIDRef&, const URI&) const override { return kTrue; }
  bool16 CanEmbedResource(const UIDRef&, const URI&) const override { return kTrue; }
  bool16 CanUnembedResource(const UIDRef&, const URI&) const override { return kTrue; }
  bool16 CanCopyToFile(const UIDRef&, const URI&) const override { return Valid(); }
  ErrorCode CopyToFile(const UIDRef& resource, const URI& uri, IDFile& target) override;
  bool16 CanEditResource(const UIDRef&, const URI&) const override { return kFalse; }
  ErrorCode EditResource(const UIDRef& resource, const URI& uri) override;
  bool16 CanRevealResource(const UIDRef&, const URI&) const override { return kFalse; }
  ErrorCode RevealResource(const UIDRef&, const URI&) override { return kFailure; }
  bool16 CanRevealResourceInBridge(const UIDRef&, const URI&) const override { return kFalse; }
  ErrorCode RevealResourceInBridge(const UIDRef&, const URI&) override { return kFailure; }
  bool16 CanRevealResourceInMiniBridge(const UIDRef&, const URI&) const override { return kFalse; }
  ErrorCode RevealResourceInMiniBridge(const UIDRef&, const URI&) override { return kFailure; }
  bool16 CanRevealResourceInLibrary(const UIDRef&, const URI&) const override { return kFalse; }
  bool16 CanShareResource(const UIDRef&, const URI&) const override { return kFalse; }
  bool16 IsResourceReadOnly(const UIDRef&, const URI&) const override { return kTrue; }
  ErrorCode ShareResource(const UIDRef&, const URI&) override { return kFailure; }
  // Content is fetched synchronously only: the callback is released unused.
  ErrorCode StartResourceFetch(const UIDRef&, const URI&, IPMUnknown* callback) override;
  bool16 IsResourceFetchRunning(const UIDRef&, const URI&) const override { return kFalse; }
  int32 GetResourceFetchProgress(const UIDRef&, const URI&) const override { return 0; }
  bool16 CanEnsureLocalFile(const UIDRef&, const URI&) const override { return kTrue; }
  // On failure the global error code is set, its text saying why the
  // content could not be had (the HTTP status, libcurl's error, the system's
  // reason); the caller clears it.
  ErrorCode EnsureLocalFile(const UIDRef& resource, const URI& uri, IDFile& file) override;
  bool16 CanLockResource(const UIDRef&, const URI&) const override { return kFalse; }
  ErrorCode LockResource(const UIDRef&, const URI&) override { return kFailure; }

 private:
  bool16 Valid() const { return valid_ ? kTrue : kFalse; }
  // What a resource's local file was made ready for: the host reads the
  // content through a stream straight after making its file ready, and the
  // stream then opens the same file without looking it up again.
  struct EnsuredFile {
    UIDRef resource;
    URI uri;
    WideString stamp;
    uint64 modificationTime = 0;
    uint64 size = 0;
    IDFile file;
  };
  // True, and `file` set, when `ensured_` is for this resource as it is now;
  // the memory is used once.
  bool TakeEnsuredFile(const UIDRef& resource, const URI& uri, IDFile& file);
  // The extension from the resource's information, else from the path of
  // `uriText` (or of its naming URL for a low-resolution asset).
  void ComputeExtension(const ILinkResourceInfo* info, const std::string& uriText);
  // The path whose extension names the content's type.
  static std::string TypingPath(const ILinkResourceInfo* info, const std::string& uriText);
  // Makes the content available locally in `file`; false on failure.
  bool EnsureLocal(const UIDRef& resource, IDFile& file);
  bool EnsureFromCache(IHTTPLinkResourceCache& cache, ILinkResource* resource, const ILinkResourceInfo* info,
                       IDFile& file);
  bool EnsureInTemporaryFile(ILinkResource* resource, const ILinkResourceInfo* info, IDFile& file);
  // On failure downloadFailure_ says why.
  bool Download(const ILinkResourceInfo* info, const IDFile& target);
  // Requests a state check of the one resource, as initialisation does.
  static void RequestStateUpdate(const UIDRef& resource);
  bool IsEPS(const ILinkResourceInfo* info) const;
  // Makes `path` (a cache file handed to the host, or empty) the one this
  // handler holds; a file it held before is released, and a trim may follow.
  void HoldCacheFile(const std::string& path);
  // A file of at least a quarter of the cache limit came into the cache or
  // went out of use: the cache is trimmed now when it is over its limit,
  // files in use left alone. Smaller files wait for the trims of start-up
  // and quit, which keeps a walk of the folder off every download.
  static void TrimAfter(uint64 bytes);

  bool valid_ = false;
  std::string resourceURIText_;
  std::string contentURL_;
  std::string downloadFailure_;  // why the last download failed
  HandlerTemporaryFiles tempFiles_;
  std::string heldCacheFile_;  // held in CacheFilesInUse while it is the content handed out
  // The file the last EnsureLocalFile made ready, if any (held apart: every
  // resource has a handler, and most never make a file ready).
  std::unique_ptr<EnsuredFile> ensured_;
  FileTypeInfoID fileTypeID_ = kInvalidFileTypeInfoID;
  std::string extension_;
  WideString shortName_;
  WideString plainShortName_;
  WideString longName_;
};
