// The handler of "vctest" resources: the content is the local file the URI's
// path names ("vctest:///tmp/a.png" is /tmp/a.png); a file that is not there
// cannot be fetched. It offers local files only, no streams. A URI with the
// query "remark=OTHER" stands for a second drop in the meantime: while the
// content is made available, when the document's dropped-URI marker (the
// model plug-in's) holds this very URI, it gets the URI OTHER instead.
#include <filesystem>
#include <string>

#include "CLinkResourceHandler.h"
#include "IDataBase.h"
#include "IDropURILinkStatus.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "StringUtils.h"
#include "TestLinkFactoryIDs.h"

namespace {

std::string PathOf(const URI& uri) {
  std::string path;
  StringUtils::ConvertWideStringToUTF8(uri.GetComponent(URI::kPath), path);
  return path;
}

void RemarkOnMarker(const UIDRef& resource, const URI& uri) {
  std::string query;
  StringUtils::ConvertWideStringToUTF8(uri.GetComponent(URI::kQuery), query);
  if (query.rfind("remark=", 0) != 0 || resource.GetDataBase() == nullptr) return;
  IDataBase* document = resource.GetDataBase();
  InterfacePtr<IDropURILinkStatus> marker(document, document->GetRootUID(), UseDefaultIID());
  if (marker && marker->GetURI() == uri) marker->SetURI(URI(WideString(query.substr(7))));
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
  ErrorCode EnsureLocalFile(const UIDRef& resource, const URI& uri, IDFile& file) override {
    RemarkOnMarker(resource, uri);
    const std::string path = PathOf(uri);
    std::error_code failure;
    if (!std::filesystem::is_regular_file(path, failure)) return kFailure;
    file = IDFile(path);
    return kSuccess;
  }
};

CREATE_PMINTERFACE(TestLinkResourceHandler, kTestLinkHandlerImpl);

}  // namespace
