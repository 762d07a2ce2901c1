// What a document's link manager answers without instantiating its objects:
// the resource of each URI, the links of each resource, the resource of each
// link, and the nesting of links.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "PMTypes.h"
#include "URI.h"
#include "UIDList.h"

class IDataBase;

namespace host {

// A copy of facts that live in the link and resource objects, kept by the
// link manager that owns it. The manager tells it of every change it makes
// itself; the link and resource objects tell it of the changes made through
// their setters (a relink, a URI change); anything restored from bytes (a
// document opening, undo, redo, a failed command rolled back) only marks it
// stale, and the next query builds it again from the objects, once.
// Main thread only.
class LinkIndex {
 public:
  // One nested link and the link whose content holds it.
  struct Nesting {
    UID link;
    UID parent;
  };

  bool IsBuilt() const { return built_; }
  // The facts may have changed behind the index's back: build again on next use.
  void Invalidate() { built_ = false; }
  // Reads every resource's URI and every link's resource from `database`;
  // the lists are the manager's, in creation order.
  void Build(IDataBase* database, const std::vector<UID>& resources, const std::vector<UID>& links,
             const std::vector<Nesting>& nested);

  bool IsResource(UID uid) const { return resources_.count(uid) != 0; }
  bool IsLink(UID uid) const { return links_.count(uid) != 0; }
  // The first resource (in creation order) whose URI equals `uri`; kInvalidUID when none.
  UID FindResource(const URI& uri) const;
  // The URI of `resource`; null when it is not a resource.
  const URI* URIOf(UID resource) const;
  // The resource `link` refers to; kInvalidUID when it is not a link.
  UID ResourceOf(UID link) const;
  void AppendLinksOf(UID resource, UIDList& links) const;
  void AppendNestedLinks(UID link, UIDList& nested) const;
  UID ParentOf(UID link) const;

  // Changes the manager made; each one is ignored while the index is stale.
  void ResourceAdded(UID resource, const URI& uri);
  void ResourceRemoved(UID resource);
  void LinkAdded(UID link, UID resource);
  void LinkRemoved(UID link);
  void NestingAdded(UID link, UID parent);
  // Changes made on the objects; ignored for UIDs the index does not hold.
  void ResourceURIChanged(UID resource, const URI& uri);
  void LinkResourceChanged(UID link, UID resource);

 private:
  struct ResourceEntry {
    URI uri;
    std::vector<UID> links;  // in link order
  };
  struct LinkEntry {
    UID resource = kInvalidUID;
    uint64_t order = 0;
    UID parent = kInvalidUID;
    std::vector<UID> nested;  // in nesting order
  };

  // Equal exactly when the URIs are equal: each component's presence and
  // length, then its text.
  static std::u16string KeyOf(const URI& uri);
  void AddResource(UID resource, const URI& uri);
  void AddLink(UID link, UID resource);
  // Puts `link` into, or takes it out of, its resource's list.
  void AttachLink(UID link, const LinkEntry& entry);
  void DetachLink(UID link, const LinkEntry& entry);
  void ForgetURI(UID resource, const URI& uri);

  bool built_ = false;
  uint64_t nextOrder_ = 0;
  std::unordered_map<UID, ResourceEntry> resources_;
  std::unordered_map<UID, LinkEntry> links_;
  // Resources by URI key, in creation order (more than one only for equal
  // URIs in a damaged document).
  std::unordered_map<std::u16string, std::vector<UID>> byURI_;
};

// The index of the link manager of `database`'s root object; null when the
// database has none (it is no document, or its root is not made yet).
LinkIndex* LinkIndexOf(IDataBase* database);

// Implemented by the host's link manager, so that the link and resource
// objects reach its index.
class LinkIndexHolder {
 public:
  virtual LinkIndex& Index() = 0;

 protected:
  ~LinkIndexHolder() = default;
};

}  // namespace host
