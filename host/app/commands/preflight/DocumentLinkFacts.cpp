#include "DocumentLinkFacts.h"

#include <map>

#include "CommandText.h"
#include "IDataBase.h"
#include "IHTTPLinkResourceCache.h"
#include "IHierarchy.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceHandler.h"
#include "ILinkResourceInfo.h"
#include "ILinkUtils.h"
#include "ISession.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"
#include "LinksPanel.h"
#include "StringUtils.h"
#include "UIDList.h"
#include "UtilsBoss.h"
#include "KorvexColumnIDs.h"
#include "VarnelConnectorID.h"
#include "OpenDocuments.h"

namespace vchost_app {
namespace {

// Deeper than any real layout or link nesting: a walk up that goes further
// is a damaged document that loops.
constexpr int kDeepestNesting = 64;

// The page number of each page of the document, 1 for the first page of the
// first spread, counting on through the spreads in order.
std::map<UID, int32> PageNumbers(IDataBase* document) {
  std::map<UID, int32> numbers;
  InterfacePtr<ISpreadList> spreads(document, document->GetRootUID(), UseDefaultIID());
  if (!spreads) return numbers;
  int32 next = 1;
  for (int32 index = 0; index < spreads->GetSpreadCount(); ++index) {
    InterfacePtr<IHierarchy> spread(document, spreads->GetNthSpreadUID(index), UseDefaultIID());
    if (!spread) continue;
    for (int32 child = 0; child < spread->GetChildCount(); ++child) numbers.emplace(spread->GetChildUID(child), next++);
  }
  return numbers;
}

// The page item that shows the link: its own, else that of the link it is nested in.
UID ItemShowingLink(const ILinkManager& manager, IDataBase* document, UID link) {
  for (int step = 0; step < kDeepestNesting && link != kInvalidUID; ++step) {
    InterfacePtr<ILink> object(document, link, UseDefaultIID());
    if (object && object->GetObject() != kInvalidUID) return object->GetObject();
    link = manager.GetParentLink(link);
  }
  return kInvalidUID;
}

// The number of the page the item is on (its nearest enclosing page); 0 for
// an item on no page (not placed yet, or on the pasteboard).
int32 PageOfItem(IDataBase* document, UID item, const std::map<UID, int32>& pages) {
  for (int step = 0; step < kDeepestNesting && item != kInvalidUID; ++step) {
    if (auto page = pages.find(item); page != pages.end()) return page->second;
    InterfacePtr<IHierarchy> node(document, item, UseDefaultIID());
    if (!node) return 0;
    item = node->GetParentUID();
  }
  return 0;
}

// The Korvex cell of every link row of the document's Links panel.
std::map<UID, KorvexCell> KorvexCells(IDataBase* document) {
  std::map<UID, KorvexCell> cells;
  vchost::LinksPanel panel(document);
  const std::vector<vchost::LinksPanelColumn>& columns = panel.Columns();
  std::size_t column = 0;
  while (column < columns.size() &&
         !(columns[column].id == korvex_column::kColumnIdentifier && columns[column].pluginID == kVarnelConnectorPrefix))
    ++column;
  if (column == columns.size()) return cells;
  for (const vchost::LinksPanelRow& row : panel.Rows()) {
    if (row.kind == vchost::LinksPanelRow::Kind::kResource || column >= row.cells.size()) continue;
    const vchost::LinksPanelCell& cell = row.cells[column];
    cells[row.link] = KorvexCell{true, cell.status, cell.text, cell.tip};
  }
  return cells;
}

std::string CachedPath(IHTTPLinkResourceCache& cache, ILinkResource& resource) {
  const IDFile file = cache.GetCachedFile(&resource);
  return file.HasPath() ? file.GetPath() : std::string();
}

void ReadCacheFacts(LinkFacts& facts, IHTTPLinkResourceCache* cache, ILinkResource& resource) {
  if (cache == nullptr || !cache->IsInitialized()) {
    facts.cache = CacheFact::kCacheNotInUse;
    return;
  }
  const std::string inUse = CachedPath(*cache, resource);
  facts.cache = inUse.empty() ? CacheFact::kGone : CacheFact::kCached;
  if (facts.kind == LinkKind::kAsset && facts.resolution != ILinkResourceInfo::kResolutionLow) {
    const IDFile rendition = cache->GetCachedFileAtResolution(&resource, ILinkResourceInfo::kResolutionLow);
    if (rendition.HasPath()) facts.pictureFiles.push_back(rendition.GetPath());
  }
  if (!inUse.empty()) facts.pictureFiles.push_back(inUse);
}

void ReadResourceFacts(LinkFacts& facts, ILinkManager& manager, IDataBase* document) {
  InterfacePtr<ILinkResource> resource(document, facts.resource, UseDefaultIID());
  if (!manager.IsResource(facts.resource) || !resource) {
    facts.resource = kInvalidUID;
    facts.kind = LinkKind::kNone;
    return;
  }
  const URI uri = resource->GetURI();
  InterfacePtr<ILinkResourceHandler> handler(manager.QueryResourceHandler(facts.resource));
  facts.name = UTF8(handler ? handler->GetShortResourceName(UIDRef(document, facts.resource), uri, kFalse)
                            : resource->GetShortName(kTrue));
  facts.uri = UTF8(uri.GetURI());
  facts.resourceState = static_cast<int32>(resource->GetState());
  facts.size = resource->GetSize();
  facts.modificationTime = resource->GetModificationTime().GetTime();
}

// The facts of the resource's information, as the host read it for the
// Links panel.
void ReadInformationFacts(LinkFacts& facts, IDataBase* document, IHTTPLinkResourceCache* cache) {
  if (facts.resource == kInvalidUID) return;
  InterfacePtr<ILinkResource> resource(document, facts.resource, UseDefaultIID());
  InterfacePtr<ILinkResourceInfo> info(resource, UseDefaultIID());
  if (!info || !info->IsHTTP()) {
    facts.kind = LinkKind::kOther;
    return;
  }
  facts.kind = info->IsWorkflowFile() ? LinkKind::kWorkflow : info->IsKorvexAsset() ? LinkKind::kAsset : LinkKind::kWeb;
  if (facts.kind == LinkKind::kAsset) facts.resolution = info->GetResolution();
  facts.authenticated = info->IsAuthenticated();
  facts.authorized = info->IsAuthorized();
  ReadCacheFacts(facts, cache, *resource);
}

}  // namespace

std::vector<LinkFacts> ReadDocumentLinkFacts(IDataBase* document, const std::set<UID>& uncheckedResources) {
  std::vector<LinkFacts> all;
  InterfacePtr<ILinkManager> manager = LinkManagerOf(document);
  if (!manager) return all;
  InterfacePtr<ILinkUtils> utilities(UtilsBoss::QueryUtils<ILinkUtils>());
  InterfacePtr<IHTTPLinkResourceCache> cache(GetExecutionContextSession(), UseDefaultIID());
  const std::map<UID, int32> pages = PageNumbers(document);
  UIDList links(document);
  manager->GetLinks(links);
  for (UID link : links.UIDs()) {
    LinkFacts facts;
    facts.link = link;
    facts.parentLink = manager->GetParentLink(link);
    facts.resource = manager->GetResourceOfLink(link);
    facts.linkStatus = utilities ? utilities->GetLinkStatus(UIDRef(document, link)) : ILinkUtils::kLinkUnknown;
    facts.page = PageOfItem(document, ItemShowingLink(*manager, document, link), pages);
    facts.checkFailed = uncheckedResources.count(facts.resource) != 0;
    ReadResourceFacts(facts, *manager, document);
    all.push_back(std::move(facts));
  }
  // The host read each resource's information for its Links panel.
  for (LinkFacts& facts : all) ReadInformationFacts(facts, document, cache.get());
  // The column shows the resources' information, which the host read above.
  const std::map<UID, KorvexCell> cells = KorvexCells(document);
  for (LinkFacts& facts : all) {
    if (auto cell = cells.find(facts.link); cell != cells.end()) facts.korvex = cell->second;
  }
  return all;
}

}  // namespace vchost_app
