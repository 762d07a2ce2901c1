// The facade of the model plug-in on the host's utilities boss.
#include <exception>

#include "CPMUnknown.h"
#include "IVarnelConnectorFacade.h"
#include "util/SchemeKind.h"
#include "LinkKind.h"
#include "PlugIn.h"
#include "TextFunctions.h"
#include "util/ItemListCommand.h"
#include "VarnelConnectorID.h"
#include "platform/Browser.h"

namespace {

// The useDefaultBrowser flag is not compared: an application that differs from kNullAppInfo only
// there still counts as null.
bool IsNullApplication(const AppInfo& application) {
  return application.application == kNullAppInfo.application &&
         application.displayName == kNullAppInfo.displayName && application.version == kNullAppInfo.version;
}

// A URL is data, so the host must not treat it as a string key to translate.
PMString NotTranslatable(const std::string& utf8) {
  PMString text{WideString(utf8)};
  text.SetTranslatable(kFalse);
  return text;
}

}  // namespace

// Holds no state: any thread. Nothing throws out of an operation.
class VarnelConnectorFacade : public CPMUnknown<IVarnelConnectorFacade> {
 public:
  explicit VarnelConnectorFacade(IPMUnknown* boss) : CPMUnknown<IVarnelConnectorFacade>(boss) {}

  // The scheme is tested first: a file URI whose path contains "/v4/media/" is no asset.
  bool IsKorvexAssetURI(const URI& uri) const override {
    return IsHTTPURI(uri) && IsAssetLinkText(URIToURLText(uri));
  }

  // What remains of http and https without asset and workflow links; a path such as
  // "/workflow/asset/7" gives false.
  bool IsWebURI(const URI& uri) const override {
    if (!IsHTTPURI(uri)) return false;
    const std::string text = URIToURLText(uri);
    return !IsAssetLinkText(text) && !IsWorkflowLinkText(text);
  }

  bool IsHTTPURI(const URI& uri) const override {
    const uint32 kind = GetURISchemeKind(uri);
    // A URI without a scheme has kind 6 and fails here, which also keeps it out of the asset and
    // web tests.
    return kind == kSchemeKindHTTP || kind == kSchemeKindHTTPS;
  }

  ErrorCode SetLinkAutoUpdate(const UIDRef& link, bool autoUpdate) override {
    return SetLinksAutoUpdate(UIDList(link), autoUpdate);
  }

  ErrorCode SetLinksAutoUpdate(const UIDList& links, bool autoUpdate) override {
    // The whole list goes into one command, so there is one result for all links and none per
    // link.
    return ProcessItemListCommand(kLinkAutoUpdateCmdBoss, links, autoUpdate);
  }

  bool OpenURLInBrowser(const PMString& url, const AppInfo* application) const override {
    try {
      // The null test must come first, because the other two dereference the pointer. Any one of
      // the three conditions selects the default browser.
      const bool useBrowser =
          application == nullptr || IsNullApplication(*application) || application->useDefaultBrowser != kFalse;
      if (useBrowser) return vcplatform::OpenInBrowser(url.GetUTF8String());
      return vcplatform::OpenInBrowser(url.GetUTF8String(), application->application.GetUTF8String());
    } catch (const std::exception&) {
      // A failed text conversion or launch that throws looks to the caller like a browser that did
      // not open.
      return false;
    }
  }

  bool OpenURLText(const std::string& url) const override { return OpenURLInBrowser(NotTranslatable(url), nullptr); }

  // The text is already percent-encoded, so the browser receives plain ASCII.
  bool OpenURI(const URI& uri) const override { return OpenURLInBrowser(NotTranslatable(URIToURLText(uri)), nullptr); }

  uint32 GetResourceSchemeKind(const UIDRef& resource) const override { return ResourceSchemeKind(resource); }
  uint32 GetLinkSchemeKind(const UIDRef& link) const override { return LinkSchemeKind(link); }
  uint32 GetURISchemeKind(const URI& uri) const override { return URISchemeKind(uri); }
};

CREATE_PMINTERFACE(VarnelConnectorFacade, kVarnelConnectorFacadeImpl);
