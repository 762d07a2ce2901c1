// The handler of "vctest" resources: the content is the local file the URI's
// path names ("vctest:///tmp/a.png" is /tmp/a.png); a file that is not there
// cannot be fetched. It offers local files only, no streams.
#include <filesystem>
#include <string>

#include "CPMUnknown.h"
#include "ILinkResourceHandler.h"
#include "PlugIn.h"
#include "StringUtils.h"
#include "TestLinkFactoryIDs.h"

namespace {

std::string PathOf(const URI& uri) {
  std::string path;
  StringUtils::ConvertWideStringToUTF8(uri.GetComponent(URI::kPath), path);
  return path;
}

class TestLinkResourceHandler : public CPMUnknown<ILinkResourceHandler> {
 public:
  explicit TestLinkResourceHandler(IPMUnknown* boss) : CPMUnknown<ILinkResourceHandler>(boss) {}

  bool16 Init(const UIDRef&, const URI& uri) override { return IsResourceURIValid(UIDRef(), uri); }
  bool16 IsResourceURIValid(const UIDRef&, const URI& uri) const override {
    return uri.GetComponent(URI::kScheme) == WideString("vctest") ? kTrue : kFalse;
  }
  bool16 AreResourceIdsEquivalent(const URI& first, const URI& second) const override { return first == second; }
  FileTypeInfo GetResourceDataType(const UIDRef&, const URI&) override { return FileTypeInfo(); }
  WideString GetShortResourceName(const UIDRef&, const URI& uri, bool16) override {
    return WideString(std::filesystem::path(PathOf(uri)).filename().string());
  }
  WideString GetLongResourceName(const UIDRef&, const URI& uri, bool16) override { return uri.GetURI(); }
  PMString GetResourceFormatName(const UIDRef&, const URI&) override { return PMString(); }
  bool16 AreStampsEquivalent(const WideString& first, const WideString& second) const override {
    return first == second ? kTrue : kFalse;
  }
  bool16 CanReadResource(const UIDRef&, const URI&) const override { return kTrue; }
  bool16 CanWriteResource(const UIDRef&, const URI&) const override { return kFalse; }
  bool16 CanReadWriteResource(const UIDRef&, const URI&) const override { return kFalse; }
  bool16 CanCreateResourceStream(const UIDRef&, const URI&, bool16) const override { return kFalse; }
  IPMStream* CreateResourceReadStream(const UIDRef&, const URI&) override { return nullptr; }
  IPMStream* CreateResourceWriteStream(const UIDRef&, const URI&) override { return nullptr; }
  IPMStream* CreateResourceReadWriteStream(const UIDRef&, const URI&) override { return nullptr; }
  bool16 CanCacheResource(const UIDRef&, const URI&) const override { return kFalse; }
  bool16 CanEmbedResource(const UIDRef&, const URI&) const override { return kFalse; }
  bool16 CanUnembedResource(const UIDRef&, const URI&) const override { return kFalse; }
  bool16 CanCopyToFile(const UIDRef&, const URI&) const override { return kFalse; }
  ErrorCode CopyToFile(const UIDRef&, const URI&, IDFile&) override { return kFailure; }
  bool16 CanEditResource(const UIDRef&, const URI&) const override { return kFalse; }
  ErrorCode EditResource(const UIDRef&, const URI&) override { return kFailure; }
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
  ErrorCode StartResourceFetch(const UIDRef&, const URI&, IPMUnknown* callback) override {
    if (callback != nullptr) callback->Release();
    return kFailure;
  }
  bool16 IsResourceFetchRunning(const UIDRef&, const URI&) const override { return kFalse; }
  int32 GetResourceFetchProgress(const UIDRef&, const URI&) const override { return 0; }
  bool16 CanEnsureLocalFile(const UIDRef&, const URI&) const override { return kTrue; }
  ErrorCode EnsureLocalFile(const UIDRef&, const URI& uri, IDFile& file) override {
    const std::string path = PathOf(uri);
    std::error_code failure;
    if (!std::filesystem::is_regular_file(path, failure)) return kFailure;
    file = IDFile(path);
    return kSuccess;
  }
  bool16 CanLockResource(const UIDRef&, const URI&) const override { return kFalse; }
  ErrorCode LockResource(const UIDRef&, const URI&) override { return kFailure; }
};

CREATE_PMINTERFACE(TestLinkResourceHandler, kTestLinkHandlerImpl);

}  // namespace
