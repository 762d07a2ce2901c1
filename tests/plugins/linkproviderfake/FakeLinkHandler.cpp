// A handler that tells what it was initialised with: its long name is
// "init N: URI" (N counts the initialisations of this handler). Stamps are
// equivalent when equal without regard to ASCII case. Content is "there"
// (an empty file) unless the URI's path holds "unreachable".
#include <algorithm>
#include <cctype>
#include <string>

#include "CPMUnknown.h"
#include "FakeLinkProviderIDs.h"
#include "ILinkResourceHandler.h"
#include "PlugIn.h"

namespace {

std::string Lowered(const WideString& text) {
  std::string lowered = text.GetSystemString();
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
  return lowered;
}

class FakeLinkHandler : public CPMUnknown<ILinkResourceHandler> {
 public:
  explicit FakeLinkHandler(IPMUnknown* boss) : CPMUnknown<ILinkResourceHandler>(boss) {}

  bool16 Init(const UIDRef&, const URI& uri) override {
    ++initialisations_;
    uri_ = uri.GetURI();
    return kTrue;
  }
  bool16 IsResourceURIValid(const UIDRef&, const URI& uri) const override {
    return uri.GetComponent(URI::kScheme) == WideString("vctest") ? kTrue : kFalse;
  }
  bool16 AreResourceIdsEquivalent(const URI& first, const URI& second) const override { return first == second; }
  FileTypeInfo GetResourceDataType(const UIDRef&, const URI&) override { return FileTypeInfo(); }
  WideString GetShortResourceName(const UIDRef&, const URI&, bool16) override { return uri_; }
  WideString GetLongResourceName(const UIDRef&, const URI&, bool16) override {
    return WideString("init " + std::to_string(initialisations_) + ": ").Append(uri_);
  }
  PMString GetResourceFormatName(const UIDRef&, const URI&) override { return PMString(); }
  bool16 AreStampsEquivalent(const WideString& first, const WideString& second) const override {
    return Lowered(first) == Lowered(second) ? kTrue : kFalse;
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
    if (uri.GetComponent(URI::kPath).GetSystemString().find("unreachable") != std::string::npos) return kFailure;
    file.SetPath("/dev/null");
    return kSuccess;
  }
  bool16 CanLockResource(const UIDRef&, const URI&) const override { return kFalse; }
  ErrorCode LockResource(const UIDRef&, const URI&) override { return kFailure; }

 private:
  int initialisations_ = 0;
  WideString uri_;
};

CREATE_PMINTERFACE(FakeLinkHandler, kFakeLinkHandlerImpl);

}  // namespace
