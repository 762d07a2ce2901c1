// A handler that tells what it was initialised with: its long name is
// "init N: URI" (N counts the initialisations of this handler). Stamps are
// equivalent when equal without regard to ASCII case. Content is "there"
// (an empty file) unless the URI's path holds "unreachable".
#include <algorithm>
#include <cctype>
#include <string>

#include "CLinkResourceHandler.h"
#include "FakeLinkProviderIDs.h"
#include "PlugIn.h"

namespace {

std::string Lowered(const WideString& text) {
  std::string lowered = text.GetSystemString();
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
  return lowered;
}

class FakeLinkHandler : public CLinkResourceHandler {
 public:
  explicit FakeLinkHandler(IPMUnknown* boss) : CLinkResourceHandler(boss) {}

  bool16 Init(const UIDRef&, const URI& uri) override {
    ++initialisations_;
    uri_ = uri.GetURI();
    return kTrue;
  }
  bool16 IsResourceURIValid(const UIDRef&, const URI& uri) const override {
    return uri.GetComponent(URI::kScheme) == WideString("vctest") ? kTrue : kFalse;
  }
  WideString GetShortResourceName(const UIDRef&, const URI&, bool16) override { return uri_; }
  WideString GetLongResourceName(const UIDRef&, const URI&, bool16) override {
    return WideString("init " + std::to_string(initialisations_) + ": ").Append(uri_);
  }
  bool16 AreStampsEquivalent(const WideString& first, const WideString& second) const override {
    return Lowered(first) == Lowered(second) ? kTrue : kFalse;
  }
  bool16 CanReadResource(const UIDRef&, const URI&) const override { return kTrue; }
  bool16 CanEnsureLocalFile(const UIDRef&, const URI&) const override { return kTrue; }
  ErrorCode EnsureLocalFile(const UIDRef&, const URI& uri, IDFile& file) override {
    if (uri.GetComponent(URI::kPath).GetSystemString().find("unreachable") != std::string::npos) return kFailure;
    file.SetPath("/dev/null");
    return kSuccess;
  }

 private:
  int initialisations_ = 0;
  WideString uri_;
};

CREATE_PMINTERFACE(FakeLinkHandler, kFakeLinkHandlerImpl);

}  // namespace
