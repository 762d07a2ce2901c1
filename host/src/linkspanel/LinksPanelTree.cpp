/*
 * Turns a document's links into the nested rows of a panel and sorts them. BuildLinksPanelTree
 * walks the manager's links, skips those with a parent and lets LinkNode hang the nested ones
 * below; links that share a resource are gathered under one node. A single visited set runs
 * through the whole build. SortLinksPanelTree then reorders a finished tree in place, level by
 * level.
 */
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
  // The link is marked before its children are built: if A nests B and B nests A, the result is A
  // with the child B, and the recursion ends there.
  if (!visited.insert(link).second) return node;
  UIDList nested(document);
  manager.GetNestedLinks(link, nested);
  for (UID child : nested.UIDs()) {
    if (visited.count(child) == 0) node.children.push_back(LinkNode(manager, document, child, Kind::kNestedLink, visited));
  }
  return node;
}

// The links to `resource` placed in the document itself (not nested).
std::vector<UID> PlacedLinksOf(const ILinkManager& manager, UID resource) {
  UIDList links(nullptr);
  manager.GetLinksOfResource(resource, links);
  std::vector<UID> placed;
  for (UID link : links.UIDs()) {
    if (manager.GetParentLink(link) == kInvalidUID) placed.push_back(link);
  }
  return placed;
}

}  // namespace

std::vector<LinksPanelNode> BuildLinksPanelTree(IDataBase* document) {
  std::vector<LinksPanelNode> nodes;
  if (document == nullptr) return nodes;
  InterfacePtr<ILinkManager> manager(document, document->GetRootUID(), UseDefaultIID());
  if (!manager) return nodes;
  UIDList links(document);
  manager->GetLinks(links);
  std::set<UID> visited;
  std::set<UID> grouped;
  for (UID link : links.UIDs()) {
    if (manager->GetParentLink(link) != kInvalidUID) continue;
    const UID resource = manager->GetResourceOfLink(link);
    // A link whose resource is gone gets an empty list and so takes the single-node path below.
    const std::vector<UID> placed = manager->IsResource(resource) ? PlacedLinksOf(*manager, resource) : std::vector<UID>{};
    if (placed.size() < 2) {
      LinksPanelNode node = LinkNode(*manager, document, link, Kind::kLink, visited);
      if (!manager->IsResource(resource)) node.resource = kInvalidUID;
      nodes.push_back(std::move(node));
      continue;
    }
    // With links 1 (X), 2 (Y), 3 (X), the first pass builds X holding 1 and 3, the second a node
    // for 2, and the third finds X grouped and adds nothing.
    if (!grouped.insert(resource).second) continue;
    LinksPanelNode group{Kind::kResource, kInvalidUID, resource, {}};
    for (UID member : placed) group.children.push_back(LinkNode(*manager, document, member, Kind::kLink, visited));
    nodes.push_back(std::move(group));
  }
  return nodes;
}

void SortLinksPanelTree(std::vector<LinksPanelNode>& nodes, IDataBase* document, ILinkInfoProvider& provider,
                        bool ascending) {
  std::stable_sort(nodes.begin(), nodes.end(), [&](const LinksPanelNode& first, const LinksPanelNode& second) {
    const int32 order = provider.CompareInfo(UIDRef(document, first.link), UIDRef(document, first.resource),
                                             UIDRef(document, second.link), UIDRef(document, second.resource));
    // Descending flips the test instead of reversing the result, so rows that compare equal keep
    // their order both ways.
    return ascending ? order < 0 : order > 0;
  });
  for (LinksPanelNode& node : nodes) SortLinksPanelTree(node.children, document, provider, ascending);
}

}  // namespace host
