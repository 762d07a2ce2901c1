// The handler of "vctest" resources: the content is the local file the URI's
// path names ("vctest:///tmp/a.png" is /tmp/a.png); a file that is not there
// cannot be fetched. It offers local files only, no streams.
#include <filesystem>
#include <string>

#include "CLinkResourceHandler.h"
#include "PlugIn.h"
#include "StringUtils.h"
#include "TestLinkFactoryIDs.h"

namespace {

std::string PathOf(const URI& uri) {
  std::string path;
  StringUtils::ConvertWideStringToUTF8(uri.GetComponent(URI::kPath), path);
  return path;
}

class TestLinkResourceHandler : public CLinkResourceHandler {
 public:
  explicit TestLinkResourceHandler(IPMUnknown* boss) : CLinkResourceHandler(boss) {}

  bool16 Init(const UIDRef&, const URI& uri) override { return IsResourceURIValid(UIDRef(), uri); }
  bool16 IsResourceURIValid(const UIDRef&, const URI& uri) const override {
    return uri.GetComponent(URI::kScheme) == WideString("vctest") ? kTrue : kFalse;
  }
  WideString GetShortResourceName(const UIDRef&, const URI& uri, bool16) override {
    return WideString(std::filesystem::path(PathOf(uri)).filename().string());
  }
  WideString GetLongResourceName(const UIDRef&, const URI& uri, bool16) override { return uri.GetURI(); }
  bool16 CanReadResource(const UIDRef&, const URI&) const override { return kTrue; }
  bool16 CanEnsureLocalFile(const UIDRef&, const URI&) const override { return kTrue; }
  ErrorCode EnsureLocalFile(const UIDRef&, const URI& uri, IDFile& file) override {
    const std::string path = PathOf(uri);
    std::error_code failure;
    if (!std::filesystem::is_regular_file(path, failure)) return kFailure;
    file = IDFile(path);
    return kSuccess;
  }
};

CREATE_PMINTERFACE(TestLinkResourceHandler, kTestLinkHandlerImpl);

}  // namespace
