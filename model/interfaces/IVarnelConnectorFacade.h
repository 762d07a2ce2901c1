// The model plug-in's facade on the host's utilities boss: URI tests, opening
// web addresses, and the scheme classification of URIs.
#pragma once

#include <string>

#include "IPMUnknown.h"
#include "PMString.h"
#include "UIDList.h"
#include "UIDRef.h"
#include "URI.h"
#include "VarnelConnectorID.h"

// A description of an application to open a web address with. The first
// string names the program (a path, or a name looked up on PATH); the other
// two describe it for people. `useDefaultBrowser` true means: ignore the
// program and use the user's browser.
struct AppInfo {
  PMString application;
  PMString displayName;
  PMString version;
  bool16 useDefaultBrowser = kFalse;
};
// "No application": the default browser. A description is taken as this one
// when all three of its strings equal these.
inline const AppInfo kNullAppInfo{};

// Scheme kinds, the result of GetURISchemeKind.
inline constexpr uint32 kSchemeKindFile = 1;
inline constexpr uint32 kSchemeKindAdobeVC = 2;
inline constexpr uint32 kSchemeKindBuzzword = 3;
inline constexpr uint32 kSchemeKindHTTP = 4;
inline constexpr uint32 kSchemeKindHTTPS = 5;
// Any other scheme, no scheme, or nothing to look at.
inline constexpr uint32 kSchemeKindOther = 6;

// Holds no state; the URI tests and OpenURL operations may be called from any
// thread, the auto-update operations only from the main thread. Nothing throws.
class IVarnelConnectorFacade : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IVARNELCONNECTORFACADE;

  // True for an http or https URI whose URL text contains "/v4/media/" or
  // the service's own domain marker.
  virtual bool IsKorvexAssetURI(const URI& uri) const = 0;
  // True for an http or https URI that is neither an asset link nor a
  // workflow link ("/workflow/asset/").
  virtual bool IsWebURI(const URI& uri) const = 0;
  // True when the lower-cased scheme is "http" or "https".
  virtual bool IsHTTPURI(const URI& uri) const = 0;
  // SetLinksAutoUpdate with the one link.
  virtual ErrorCode SetLinkAutoUpdate(const UIDRef& link, bool autoUpdate) = 0;
  // Processes the link auto-update command, which gives each link of `links`
  // (one document's) the automatic-update value `autoUpdate`, as one undo
  // step. The command's result (the global error stays set for the caller
  // on failure); 1 when the command cannot be created. Main thread.
  virtual ErrorCode SetLinksAutoUpdate(const UIDList& links, bool autoUpdate) = 0;
  // Opens `url` in the user's browser, or, when `application` names a
  // program (not kNullAppInfo and not useDefaultBrowser), in that program
  // with the URL as its argument. No shell is involved. True when the
  // program could be started.
  virtual bool OpenURLInBrowser(const PMString& url, const AppInfo* application = nullptr) const = 0;
  // OpenURLInBrowser on 8-bit (UTF-8) URL text, without application.
  virtual bool OpenURLText(const std::string& url) const = 0;
  // OpenURLInBrowser on the URI's URL text (URIToURLText), without application.
  virtual bool OpenURI(const URI& uri) const = 0;
  // The scheme kind of a link resource's URI; 6 when it has no ILinkResource.
  // Main thread.
  virtual uint32 GetResourceSchemeKind(const UIDRef& resource) const = 0;
  // The scheme kind of the resource a link uses; 6 when the link or its
  // resource is missing. Main thread.
  virtual uint32 GetLinkSchemeKind(const UIDRef& link) const = 0;
  // The lower-cased scheme classified: 1 "file", 2 "adobevc", 3 "buzzword",
  // 4 "http", 5 "https", 6 anything else or no scheme.
  virtual uint32 GetURISchemeKind(const URI& uri) const = 0;
};
