/*
 * Keeps hash maps in step with a document's link and resource objects, so that lookups by UID or
 * URI need not load them. Build fills the maps from the manager's lists; after that the change
 * notices edit them one entry at a time, and do nothing until a build has finished, because the
 * next Build reads the objects anyway. Three structures must agree: a resource's entry, its place
 * under its URI key, and its list of links, whose UIDs must all be in links_.
 */
#include "links/LinkIndex.h"

#include <algorithm>

#include "IDataBase.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "InterfacePtr.h"

namespace host {

// The length before the text keeps neighbouring components apart: "ab" then "c" gives + 0 2 ab + 0
// 1 c, while "a" then "bc" gives + 0 1 a + 0 2 bc. An absent component is a lone '-', an empty one
// is + 0 0.
std::u16string LinkIndex::KeyOf(const URI& uri) {
  std::u16string key;
  for (int32 component = 0; component < URI::kComponentCount; ++component) {
    if (!uri.HasComponent(component)) {
      key.push_back(u'-');
      continue;
    }
    const WideString componentText = uri.GetComponent(component);
    const std::u16string& text = componentText.u16();
    const auto length = static_cast<uint32_t>(text.size());
    key.push_back(u'+');
    key.push_back(static_cast<char16_t>(length >> 16));
    key.push_back(static_cast<char16_t>(length & 0xFFFF));
    key += text;
  }
  return key;
}

void LinkIndex::Build(IDataBase* database, const std::vector<UID>& resources, const std::vector<UID>& links,
                      const std::vector<Nesting>& nested) {
  resources_.clear();
  links_.clear();
  byURI_.clear();
  nextOrder_ = 0;
  resources_.reserve(resources.size());
  links_.reserve(links.size());
  for (UID uid : resources) {
    InterfacePtr<ILinkResource> resource(database, uid, UseDefaultIID());
    AddResource(uid, resource ? resource->GetURI() : URI());
  }
  // Resources are entered first because AttachLink looks up the link's resource; a link whose
  // resource is not listed gets an entry but joins no list.
  for (UID uid : links) {
    InterfacePtr<ILink> link(database, uid, UseDefaultIID());
    AddLink(uid, link ? link->GetResource() : kInvalidUID);
  }
  for (const Nesting& entry : nested) {
    auto link = links_.find(entry.link);
    auto parent = links_.find(entry.parent);
    if (link == links_.end() || parent == links_.end()) continue;
    link->second.parent = entry.parent;
    parent->second.nested.push_back(entry.link);
  }
  // Set last: loading a link from its bytes calls Invalidate (LinkImpl::ReadWrite), which can
  // happen during the loops above.
  built_ = true;
}

UID LinkIndex::FindResource(const URI& uri) const {
  auto found = byURI_.find(KeyOf(uri));
  return found == byURI_.end() || found->second.empty() ? kInvalidUID : found->second.front();
}

// The pointer leads into the map entry. Adding other resources leaves it valid; removing this one
// or building again does not.
const URI* LinkIndex::URIOf(UID resource) const {
  auto found = resources_.find(resource);
  return found == resources_.end() ? nullptr : &found->second.uri;
}

UID LinkIndex::ResourceOf(UID link) const {
  auto found = links_.find(link);
  return found == links_.end() ? kInvalidUID : found->second.resource;
}

void LinkIndex::AppendLinksOf(UID resource, UIDList& links) const {
  auto found = resources_.find(resource);
  if (found == resources_.end()) return;
  for (UID link : found->second.links) links.Append(link);
}

void LinkIndex::AppendNestedLinks(UID link, UIDList& nested) const {
  auto found = links_.find(link);
  if (found == links_.end()) return;
  for (UID uid : found->second.nested) nested.Append(uid);
}

UID LinkIndex::ParentOf(UID link) const {
  auto found = links_.find(link);
  return found == links_.end() ? kInvalidUID : found->second.parent;
}

void LinkIndex::ResourceAdded(UID resource, const URI& uri) {
  if (built_) AddResource(resource, uri);
}

void LinkIndex::ResourceRemoved(UID resource) {
  if (!built_) return;
  auto found = resources_.find(resource);
  if (found == resources_.end()) return;
  // Must come before the erase, since the URI passed is the entry's own.
  ForgetURI(resource, found->second.uri);
  resources_.erase(found);
}

void LinkIndex::LinkAdded(UID link, UID resource) {
  if (built_) AddLink(link, resource);
}

// Nested links stay in the index without a parent. LinkManagerImpl::DeleteLink therefore copies
// their UIDs before it calls this, then deletes them one by one.
void LinkIndex::LinkRemoved(UID link) {
  if (!built_) return;
  auto found = links_.find(link);
  if (found == links_.end()) return;
  DetachLink(link, found->second);
  if (auto parent = links_.find(found->second.parent); parent != links_.end()) std::erase(parent->second.nested, link);
  for (UID nested : found->second.nested) {
    if (auto child = links_.find(nested); child != links_.end()) child->second.parent = kInvalidUID;
  }
  links_.erase(found);
}

// Both links must already be entered, so CreateNestedLink calls this after CreateLink. A former
// parent's list is not touched: the link is expected to have none.
void LinkIndex::NestingAdded(UID link, UID parent) {
  if (!built_) return;
  auto child = links_.find(link);
  auto holder = links_.find(parent);
  if (child == links_.end() || holder == links_.end()) return;
  child->second.parent = parent;
  holder->second.nested.push_back(link);
}

void LinkIndex::ResourceURIChanged(UID resource, const URI& uri) {
  if (!built_) return;
  auto found = resources_.find(resource);
  if (found == resources_.end() || found->second.uri == uri) return;
  ForgetURI(resource, found->second.uri);
  found->second.uri = uri;
  // Its place among resources of the same URI follows creation order, as
  // the manager's list does; such duplicates exist only in damaged documents.
  std::vector<UID>& same = byURI_[KeyOf(uri)];
  // With 7 and 12 under this URI, adding 9 gives 7, 9, 12 and FindResource still answers 7; adding
  // 5 would make 5 the answer.
  same.push_back(resource);
  std::sort(same.begin(), same.end());
}

void LinkIndex::LinkResourceChanged(UID link, UID resource) {
  if (!built_) return;
  auto found = links_.find(link);
  if (found == links_.end() || found->second.resource == resource) return;
  // DetachLink finds the list through the entry's resource, so it runs before the new one is
  // stored. The order number stays the same.
  DetachLink(link, found->second);
  found->second.resource = resource;
  AttachLink(link, found->second);
}

void LinkIndex::AddResource(UID resource, const URI& uri) {
  auto [entry, added] = resources_.try_emplace(resource);
  if (!added) return;
  entry->second.uri = uri;
  byURI_[KeyOf(uri)].push_back(resource);
}

void LinkIndex::AddLink(UID link, UID resource) {
  auto [entry, added] = links_.try_emplace(link);
  if (!added) return;
  entry->second.resource = resource;
  // Set before AttachLink, which sorts by it.
  entry->second.order = nextOrder_++;
  AttachLink(link, entry->second);
}

void LinkIndex::AttachLink(UID link, const LinkEntry& entry) {
  auto resource = resources_.find(entry.resource);
  if (resource == resources_.end()) return;
  std::vector<UID>& users = resource->second.links;
  // New links come last; a relinked one goes where its creation puts it.
  if (users.empty() || links_.at(users.back()).order < entry.order) {
    users.push_back(link);
    return;
  }
  // Links of orders 2, 5 and 9 joined by one of order 7 become 2, 5, 7, 9.
  auto place = std::upper_bound(users.begin(), users.end(), entry.order, [this](uint64_t order, UID other) {
    return order < links_.at(other).order;
  });
  users.insert(place, link);
}

void LinkIndex::DetachLink(UID link, const LinkEntry& entry) {
  auto resource = resources_.find(entry.resource);
  if (resource != resources_.end()) std::erase(resource->second.links, link);
}

void LinkIndex::ForgetURI(UID resource, const URI& uri) {
  auto found = byURI_.find(KeyOf(uri));
  if (found == byURI_.end()) return;
  std::erase(found->second, resource);
  // Dropping the empty list keeps keys of URIs no longer in use from piling up.
  if (found->second.empty()) byURI_.erase(found);
}

LinkIndex* LinkIndexOf(IDataBase* database) {
  if (database == nullptr) return nullptr;
  const UID root = database->GetRootUID();
  if (root == kInvalidUID) return nullptr;
  InterfacePtr<ILinkManager> manager(database, root, UseDefaultIID());
  // A cast across to a sibling base: it succeeds only if the manager's class also derives from
  // LinkIndexHolder. The index returned belongs to the manager, and the caller gets no reference
  // that keeps it alive.
  auto* holder = dynamic_cast<LinkIndexHolder*>(manager.get());
  return holder == nullptr ? nullptr : &holder->Index();
}

}  // namespace host
