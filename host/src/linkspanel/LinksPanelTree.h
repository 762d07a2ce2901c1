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

// In the order the links were placed: a link whose resource has two or more
// links placed in the document appears in its resource's node (placed where
// the first of them is), any other link as a node of its own (its resource
// kInvalidUID when the resource is gone). Each link node holds its nested
// links' nodes. A resource that only nested links use has no node of its
// own. Main thread.
std::vector<LinksPanelNode> BuildLinksPanelTree(IDataBase* document);

// Sorts every list of siblings by `provider`'s comparison (stable).
void SortLinksPanelTree(std::vector<LinksPanelNode>& nodes, IDataBase* document, ILinkInfoProvider& provider,
                        bool ascending);

}  // namespace host
