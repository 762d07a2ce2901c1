#include "links/LinkResourceProviders.h"

#include <algorithm>
#include <utility>

#include "IDThreading.h"
#include "ILinkResourceFactory.h"
#include "LinkResourceFactories.h"

namespace host {
namespace {

LinkResourceProviders::Entry MakeEntry(const UIDRef& resource, const URI& uri) {
  LinkResourceProviders::Entry made;
  made.uri = uri;
  InterfacePtr<ILinkResourceFactory> factory(LinkResourceFactories::QueryFactory(uri));
  if (!factory) return made;
  made.handler.reset(factory->CreateHandler(resource, uri));
  made.updater.reset(factory->CreateStateUpdater(resource, uri));
  return made;
}

// The entry's queued checks cancelled, its running ones waited for, so no
// result of them reaches a resource that is gone or made again.
void CancelChecks(const UIDRef& resource, const LinkResourceProviders::Entry& entry) {
  if (entry.updater && entry.updater->GetCancelSupport() != 0) entry.updater->CancelResourceStateUpdate(resource);
}

}  // namespace

const LinkResourceProviders::Entry& LinkResourceProviders::Get(const UIDRef& resource, const URI& uri) {
  VC_ASSERT_MAIN_THREAD();
  auto found = entries_.find(resource.GetUID());
  if (found != entries_.end() && found->second.uri == uri) return found->second;
  if (found != entries_.end()) CancelChecks(resource, found->second);
  Entry& made = entries_[resource.GetUID()];
  made = MakeEntry(resource, uri);
  if (made.handler) made.handler->Init(resource, uri);
  // Init may have made the host ask for these providers again (a state
  // check during placing), which found this entry: it is still in place.
  return entries_[resource.GetUID()];
}

void LinkResourceProviders::Forget(const UIDRef& resource) {
  auto found = entries_.find(resource.GetUID());
  if (found == entries_.end()) return;
  // Taken out of the map first: a cancelled check that completes must not
  // find the providers it is being dropped from.
  Entry dropped = std::move(found->second);
  entries_.erase(found);
  CancelChecks(resource, dropped);
}

void LinkResourceProviders::KeepOnly(IDataBase* database, const std::vector<UID>& resources) {
  if (entries_.empty()) return;
  std::vector<UID> kept(resources);
  std::sort(kept.begin(), kept.end());
  std::vector<UID> gone;
  for (const auto& [uid, entry] : entries_) {
    if (!std::binary_search(kept.begin(), kept.end(), uid)) gone.push_back(uid);
  }
  for (UID uid : gone) Forget(UIDRef(database, uid));
}

}  // namespace host
