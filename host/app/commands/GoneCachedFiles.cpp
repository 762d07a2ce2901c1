/*
 * Looks for http resources of a document whose cached file has disappeared although a link still
 * shows their current content, and tries to bring each file back. FetchGoneCachedFiles walks all
 * resources, narrows them down with the cache, the resource state and ShownCurrent, and asks the
 * resource's handler for the file. It returns only the UIDs that could not be restored.
 */
#include "GoneCachedFiles.h"

#include "ErrorUtils.h"
#include "IDataBase.h"
#include "IHTTPLinkResourceCache.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceHandler.h"
#include "ILinkResourceInfo.h"
#include "ILinkUtils.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "LinkResourceQuery.h"
#include "UtilsBoss.h"

namespace vchost_app {
namespace {

// True when a link of the resource shows the resource's current content.
bool ShownCurrent(ILinkManager& manager, ILinkUtils& utilities, IDataBase* document, UID resource) {
  // One link with normal status is enough; a resource without links yields false.
  UIDList links(document);
  manager.GetLinksOfResource(resource, links);
  for (UID link : links.UIDs()) {
    if (utilities.GetLinkStatus(UIDRef(document, link)) == ILinkUtils::kLinkNormal) return true;
  }
  return false;
}

}  // namespace

std::vector<UID> FetchGoneCachedFiles(IDataBase* document) {
  std::vector<UID> failed;
  if (document == nullptr) return failed;
  InterfacePtr<IHTTPLinkResourceCache> cache(GetExecutionContextSession(), UseDefaultIID());
  InterfacePtr<ILinkManager> manager(document, document->GetRootUID(), UseDefaultIID());
  InterfacePtr<ILinkUtils> utilities(UtilsBoss::QueryUtils<ILinkUtils>());
  // An empty result therefore also means that nothing could be examined, not just that every file
  // is there.
  if (!cache || !cache->IsInitialized() || !manager || !utilities) return failed;
  UIDList resources(document);
  manager->QueryResources(LinkResourceQuery(), resources);
  for (UID uid : resources.UIDs()) {
    InterfacePtr<ILinkResource> resource(document, uid, UseDefaultIID());
    InterfacePtr<ILinkResourceInfo> info(document, uid, UseDefaultIID());
    if (!resource || !info) continue;
    // The cache names a file by what the information holds, read as the
    // Links panel reads it.
    if (!info->IsHTTP()) info->ReadFromResource();
    if (!info->IsHTTP() || resource->GetState() != ILinkResource::kAvailable) continue;
    // The cache is asked first, so the links are searched only for resources whose file is absent.
    if (cache->IsCached(resource.get()) || !ShownCurrent(*manager, *utilities, document, uid)) continue;
    InterfacePtr<ILinkResourceHandler> handler(manager->QueryResourceHandler(uid));
    const UIDRef ref(document, uid);
    const URI uri = resource->GetURI();
    IDFile file;
    // Success from the handler is not enough: the cache is asked again, and a file it still lacks
    // counts as failed.
    if (!handler || !handler->CanEnsureLocalFile(ref, uri) || handler->EnsureLocalFile(ref, uri, file) != kSuccess ||
        !cache->IsCached(resource.get())) {
      failed.push_back(uid);
      ErrorUtils::PMSetGlobalErrorCode(kSuccess);  // the handler's failure is reported by the caller
    }
  }
  return failed;
}

}  // namespace vchost_app
