#include "linkspanel/LinksPanelTree.h"

#include <algorithm>
#include <set>

#include "IDataBase.h"
#include "ILinkInfoProvider.h"
#include "ILinkManager.h"
#include "InterfacePtr.h"
#include "UIDList.h"

namespace host {
namespace {

using Kind = vchost::LinksPanelRow::Kind;

// `visited` guards against a nesting that loops back (a damaged document).
LinksPanelNode LinkNode(const ILinkManager& manager, IDataBase* document, UID link, Kind kind, std::set<UID>& visited) {
  LinksPanelNode node{kind, link, manager.GetResourceOfLink(link), {}};
  if (!visited.insert(link).second) return node;
  UIDList nested(document);
  manager.GetNestedLinks(link, nested);
  for (UID child : nested.UIDs()) {
    if (visited.count(child) == 0) node.children.push_back(LinkNode(manager, document, child, Kind::kNestedLink, visited));
  }
  return node;
}

}  // namespace

std::vector<LinksPanelNode> BuildLinksPanelTree(IDataBase* document) {
  std::vector<LinksPanelNode> nodes;
  if (document == nullptr) return nodes;
  InterfacePtr<ILinkManager> manager(document, document->GetRootUID(), UseDefaultIID());
  if (!manager) return nodes;
  UIDList resources(document);
  manager->QueryResources(LinkResourceQuery(), resources);
  std::set<UID> visited;
  for (UID resource : resources.UIDs()) {
    UIDList links(document);
    manager->GetLinksOfResource(resource, links);
    std::vector<UID> placed;
    for (UID link : links.UIDs()) {
      if (manager->GetParentLink(link) == kInvalidUID) placed.push_back(link);
    }
    if (placed.size() == 1) {
      nodes.push_back(LinkNode(*manager, document, placed.front(), Kind::kLink, visited));
      continue;
    }
    if (placed.empty()) continue;
    LinksPanelNode group{Kind::kResource, kInvalidUID, resource, {}};
    for (UID link : placed) group.children.push_back(LinkNode(*manager, document, link, Kind::kLink, visited));
    nodes.push_back(std::move(group));
  }
  return nodes;
}

void SortLinksPanelTree(std::vector<LinksPanelNode>& nodes, IDataBase* document, ILinkInfoProvider& provider,
                        bool ascending) {
  std::stable_sort(nodes.begin(), nodes.end(), [&](const LinksPanelNode& first, const LinksPanelNode& second) {
    const int32 order = provider.CompareInfo(UIDRef(document, first.link), UIDRef(document, first.resource),
                                             UIDRef(document, second.link), UIDRef(document, second.resource));
    return ascending ? order < 0 : order > 0;
  });
  for (LinksPanelNode& node : nodes) SortLinksPanelTree(node.children, document, provider, ascending);
}

}  // namespace host
