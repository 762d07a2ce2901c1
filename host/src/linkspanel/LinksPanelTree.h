// The rows of the Links panel as a tree: what groups what.
#pragma once

#include <vector>

#include "LinksPanel.h"

class IDataBase;
class ILinkInfoProvider;

namespace host {

struct LinksPanelNode {
  vchost::LinksPanelRow::Kind kind;
  UID link;
  UID resource;
  std::vector<LinksPanelNode> children;
};

// In document order: per resource with two or more links placed in the
// document, a resource node holding a node per link; per resource with one,
// that link's node. Each link node holds its nested links' nodes. A resource
// that only nested links use has no node of its own. Main thread.
std::vector<LinksPanelNode> BuildLinksPanelTree(IDataBase* document);

// Sorts every list of siblings by `provider`'s comparison (stable).
void SortLinksPanelTree(std::vector<LinksPanelNode>& nodes, IDataBase* document, ILinkInfoProvider& provider,
                        bool ascending);

}  // namespace host
