#include "GoneCachedFiles.h"

#include <set>
#include <string>
#include <vector>

#include "ErrorUtils.h"
#include "IDataBase.h"
#include "IHTTPLinkResourceCache.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceHandler.h"
#include "ILinkResourceInfo.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "LinksPanel.h"
#include "StringUtils.h"
#include "OpenDocuments.h"

namespace vchost_app {
namespace {

// The available resources that a link shows at their current content (the
// link's stamp is the resource's), in the order of the links, each once. A
// stamp that differs only as the handler tells equivalent stamps apart is
// left to the link's update, so that no handler is made for a link that is
// not shown current. One pass over the links: no query per resource.
std::vector<UID> ResourcesShownCurrent(ILinkManager& manager, IDataBase* document) {
  UIDList links(document);
  manager.GetLinks(links);
  std::vector<UID> shown;
  std::set<UID> seen;
  for (UID uid : links.UIDs()) {
    InterfacePtr<ILink> link(document, uid, UseDefaultIID());
    const UID resourceUID = link ? link->GetResource() : kInvalidUID;
    if (resourceUID == kInvalidUID || seen.count(resourceUID) != 0) continue;
    InterfacePtr<ILinkResource> resource(document, resourceUID, UseDefaultIID());
    if (!resource || resource->GetState() != ILinkResource::kAvailable) continue;
    const WideString stamp = resource->GetStamp();
    if (stamp.IsEmpty() || link->GetResourceStamp() != stamp) continue;
    seen.insert(resourceUID);
    shown.push_back(resourceUID);
  }
  return shown;
}

// "scheme://authority" of `uri`.
std::string OriginOf(const URI& uri) {
  std::string text;
  StringUtils::ConvertWideStringToUTF8(uri.GetURI(), text);
  const std::size_t scheme = text.find("://");
  if (scheme == std::string::npos) return text;
  return text.substr(0, text.find('/', scheme + 3));
}

// True when a handler's failure text (ending "HTTP 404", say, or libcurl's
// text) says the server gave no answer, or that it fails or is overloaded
// for now (5xx, 429): its other files are not asked for in the same pass.
bool ServerUnavailable(const std::string& why) {
  const std::size_t at = why.rfind("HTTP ");
  if (at == std::string::npos || at + 8 > why.size()) return true;
  int status = 0;
  for (std::size_t index = at + 5; index < at + 8; ++index) {
    if (why[index] < '0' || why[index] > '9') return true;
    status = status * 10 + (why[index] - '0');
  }
  return status == 429 || status >= 500;
}

}  // namespace

std::vector<UID> FetchGoneCachedFiles(IDataBase* document) {
  std::vector<UID> failed;
  if (document == nullptr) return failed;
  InterfacePtr<IHTTPLinkResourceCache> cache(GetExecutionContextSession(), UseDefaultIID());
  InterfacePtr<ILinkManager> manager = LinkManagerOf(document);
  if (!cache || !cache->IsInitialized() || !manager) return failed;
  std::set<std::string> silent;  // origins that did not answer
  // The cheap tests first: most resources of a large document are cached
  // and current, and this runs at every opening.
  std::vector<UID> web;
  std::vector<InterfacePtr<ILinkResource>> held;
  std::vector<ILinkResource*> asked;
  // The cache names a file by what the information holds, as the host read
  // it for the Links panel when the document opened.
  const std::vector<UID> shown = ResourcesShownCurrent(*manager, document);
  for (UID uid : shown) {
    InterfacePtr<ILinkResource> resource(document, uid, UseDefaultIID());
    InterfacePtr<ILinkResourceInfo> info(document, uid, UseDefaultIID());
    if (!resource || !info) continue;
    if (!info->IsHTTP()) continue;
    web.push_back(uid);
    asked.push_back(resource.get());
    held.push_back(std::move(resource));
  }
  // The cache answers for all of them at once (one reading of its folder
  // for a long list).
  std::vector<IDFile> files;
  std::vector<bool> cached;
  cache->FindCacheFiles(asked, files, cached);
  for (std::size_t index = 0; index < web.size(); ++index) {
    // A resource the cache has no name for (its stamp names no time) never
    // had a cached file: its content is fetched when it is read, not here.
    if (cached[index] || !files[index].HasPath()) continue;
    const UID uid = web[index];
    const InterfacePtr<ILinkResource>& resource = held[index];
    const URI uri = resource->GetURI();
    const std::string origin = OriginOf(uri);
    if (silent.count(origin) != 0) {
      failed.push_back(uid);
      continue;
    }
    InterfacePtr<ILinkResourceHandler> handler(manager->QueryResourceHandler(uid));
    const UIDRef ref(document, uid);
    IDFile file;
    if (!handler || !handler->CanEnsureLocalFile(ref, uri) || handler->EnsureLocalFile(ref, uri, file) != kSuccess ||
        !cache->IsCached(resource.get())) {
      failed.push_back(uid);
      // A server that gave no answer at all (refused, timed out), or said
      // it is failing or overloaded, is not asked for its other files in
      // this pass: each would wait as long, or add to its load.
      if (ServerUnavailable(ErrorUtils::PMGetGlobalErrorString().GetUTF8String())) silent.insert(origin);
      ErrorUtils::PMSetGlobalErrorCode(kSuccess);  // the handler's failure is reported by the caller
    }
  }
  return failed;
}

}  // namespace vchost_app
