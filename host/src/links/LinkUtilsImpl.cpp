// The host's ILinkUtils on the utilities boss.
#include "CPMUnknown.h"
#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IDataBase.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceHandler.h"
#include "ILinkResourceStateUpdater.h"
#include "ILinkUtils.h"
#include "InterfacePtr.h"
#include "LinkResourceFactories.h"
#include "PlugIn.h"
#include "links/LinkEditCmd.h"

namespace host {
namespace {

InterfacePtr<ILinkManager> LinkManagerOf(IDataBase* database) {
  if (database == nullptr) return InterfacePtr<ILinkManager>();
  return InterfacePtr<ILinkManager>(database, database->GetRootUID(), UseDefaultIID());
}

// Runs `change` as one undoable link command on `database`; its result, with
// the global error code cleared again for the caller.
ErrorCode ProcessLinkChange(const UIDRef& link, std::function<ErrorCode()> change, const char* name) {
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kLinkEditCmdBoss));
  if (!command) return kFailure;
  static_cast<LinkEditCmd*>(command.get())->SetChange(std::move(change), name);
  command->SetItemList(UIDList(link));
  const ErrorCode result = CmdUtils::ProcessCommand(command);
  if (result != kSuccess) ErrorUtils::PMSetGlobalErrorCode(kSuccess);
  return result;
}

ILinkUtils::LinkStatus StatusOfState(ILinkResource::ResourceState state) {
  switch (state) {
    case ILinkResource::kMissing: return ILinkUtils::kLinkMissing;
    case ILinkResource::kOutOfDate: return ILinkUtils::kLinkOutOfDate;
    case ILinkResource::kServerError: return ILinkUtils::kLinkServerError;
    case ILinkResource::kInaccessible: return ILinkUtils::kLinkInaccessible;
    case ILinkResource::kAvailable: break;
  }
  return ILinkUtils::kLinkNormal;
}

}  // namespace

class LinkUtilsImpl : public CPMUnknown<ILinkUtils> {
 public:
  explicit LinkUtilsImpl(IPMUnknown* boss) : CPMUnknown<ILinkUtils>(boss) {}

  ErrorCode UpdateResourceStates(const UIDList& resources, bool16 notifyObservers) override {
    return ForEachResource(resources, [notifyObservers](ILinkManager& manager, const UIDRef& resource) {
      return UpdateResourceState(manager, resource, notifyObservers, CheckTiming::kQueuedWhenStamped);
    });
  }

  ErrorCode UpdateResourceStatesNow(const UIDList& resources, bool16 notifyObservers) override {
    return ForEachResource(resources, [notifyObservers](ILinkManager& manager, const UIDRef& resource) {
      return UpdateResourceState(manager, resource, notifyObservers, CheckTiming::kNow);
    });
  }

  bool16 CanRelinkLink(const UIDRef& link) const override {
    InterfacePtr<ILink> object(link, UseDefaultIID());
    return object && LinkManagerOf(link.GetDataBase()) ? kTrue : kFalse;
  }

  ErrorCode RelinkLink(const UIDRef& link, const URI& uri, bool16 checkStateFirst) override {
    if (!CanRelinkLink(link) || !IsServed(uri)) return kFailure;
    return ProcessLinkChange(link, [&] { return Relink(link, uri, checkStateFirst); }, "kRelinkCmd");
  }

  ErrorCode UpdateLink(const UIDRef& link, bool16 checkStateFirst, UIDRef& updatedLink) override {
    InterfacePtr<ILink> object(link, UseDefaultIID());
    InterfacePtr<ILinkManager> manager = LinkManagerOf(link.GetDataBase());
    if (!object || !manager) return kFailure;
    const UIDRef resource(link.GetDataBase(), object->GetResource());
    InterfacePtr<ILinkResource> target(resource, UseDefaultIID());
    if (!target) return kLinkNotUpdatedError;
    // The update takes the resource's stamp at once, so the check is made
    // now: a queued one would land after the link took the old stamp.
    if (checkStateFirst && UpdateResourceStatesNow(UIDList(resource), kTrue) != kSuccess) return kLinkNotUpdatedError;
    if (const ErrorCode refused = RefusalOfState(target->GetState())) return refused;
    if (!FetchContent(*manager, resource)) return kLinkNotUpdatedError;
    const ErrorCode result = ProcessLinkChange(
        link,
        [&] {
          object->SetResourceStamp(target->GetStamp());
          object->SetAutoUpdate(0);
          return kSuccess;
        },
        "kUpdateLinkCmd");
    if (result == kSuccess) updatedLink = link;
    return result;
  }

  LinkStatus GetLinkStatus(const UIDRef& link) const override {
    InterfacePtr<ILink> object(link, UseDefaultIID());
    InterfacePtr<ILinkManager> manager = LinkManagerOf(link.GetDataBase());
    if (!object || !manager || !manager->IsResource(object->GetResource())) return kLinkUnknown;
    InterfacePtr<ILinkResource> resource(link.GetDataBase(), object->GetResource(), UseDefaultIID());
    if (!resource) return kLinkUnknown;
    // Without a handler nothing can read the resource's content, whatever
    // its stored state says.
    InterfacePtr<ILinkResourceHandler> handler(manager->QueryResourceHandler(object->GetResource()));
    if (!handler) return kLinkNoHandler;
    const LinkStatus byState = StatusOfState(resource->GetState());
    if (byState != kLinkNormal) return byState;
    const bool current = handler->AreStampsEquivalent(object->GetResourceStamp(), resource->GetStamp()) != kFalse;
    return current ? kLinkNormal : kLinkOutOfDate;
  }

 private:
  // True when `uri` is a URI that a link-resource provider serves.
  static bool IsServed(const URI& uri) {
    if (!uri.IsValid()) return false;
    InterfacePtr<ILinkResourceFactory> factory(LinkResourceFactories::QueryFactory(uri));
    return factory != nullptr;
  }

  // The answer of UpdateLink for a resource that its check found in `state`;
  // kSuccess when its content can be taken.
  static ErrorCode RefusalOfState(ILinkResource::ResourceState state) {
    switch (state) {
      case ILinkResource::kMissing: return kLinkResourceMissingError;
      case ILinkResource::kInaccessible:
      case ILinkResource::kServerError: return kLinkNotUpdatedError;
      case ILinkResource::kOutOfDate:
      case ILinkResource::kAvailable: break;
    }
    return kSuccess;
  }

  // `request` for each resource of `resources`; kFailure when any failed.
  template <class Request>
  static ErrorCode ForEachResource(const UIDList& resources, Request&& request) {
    InterfacePtr<ILinkManager> manager = LinkManagerOf(resources.GetDataBase());
    if (!manager) return resources.IsEmpty() ? kSuccess : kFailure;
    ErrorCode result = kSuccess;
    for (int32 index = 0; index < resources.Length(); ++index) {
      if (request(*manager, resources.GetRef(index)) != kSuccess) result = kFailure;
    }
    return result;
  }

  // When a resource's check is made on the calling thread rather than queued.
  enum class CheckTiming {
    kQueuedWhenStamped,  // queued, but now for a resource without a stamp (its content is fetched next)
    kNow,                // every resource: the caller uses the state at once
  };

  // A resource without a stamp is checked now so that its state and stamp are
  // known before its content is fetched, and so is every one when the caller
  // needs the state now; the others are queued.
  static ErrorCode UpdateResourceState(ILinkManager& manager, const UIDRef& resource, bool16 notifyObservers,
                                       CheckTiming timing) {
    InterfacePtr<ILinkResourceStateUpdater> updater(manager.QueryResourceStateUpdater(resource.GetUID()));
    if (!updater) return manager.IsResource(resource.GetUID()) ? kSuccess : kFailure;
    InterfacePtr<ILinkResource> object(resource, UseDefaultIID());
    if (!object) return kFailure;
    if (timing == CheckTiming::kNow || object->GetStamp().IsEmpty())
      return updater->UpdateResourceStateSync(resource, notifyObservers);
    return updater->UpdateResourceStateAsync(resource);
  }

  // What a state check writes into a resource, to tell whether one was made.
  struct ResourceFacts {
    ILinkResource::ResourceState state;
    WideString stamp;
    bool operator==(const ResourceFacts&) const = default;
  };
  static ResourceFacts FactsOf(const ILinkResource& resource) { return {resource.GetState(), resource.GetStamp()}; }

  // The resource's content fetched through its handler into a local file.
  static bool FetchContent(ILinkManager& manager, const UIDRef& resource) {
    InterfacePtr<ILinkResourceHandler> handler(manager.QueryResourceHandler(resource.GetUID()));
    InterfacePtr<ILinkResource> target(resource, UseDefaultIID());
    IDFile file;
    const bool fetched = handler && target && handler->EnsureLocalFile(resource, target->GetURI(), file) == kSuccess;
    // A handler's failure (its global error) is this call's result only.
    if (!fetched) ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return fetched;
  }

  // The link goes to the resource for `uri` and shows its content, as a
  // relinked link in a layout does: with `checkStateFirst` the resource's
  // state is checked now (a relink is where the designer looks next), then its
  // content is fetched and the link takes the resource's stamp, so it is up
  // to date. Content that cannot be fetched leaves the link at the stamp the
  // resource had before the check, so it shows what is wrong (missing, out
  // of date) rather than current. The resource it leaves goes when unused.
  static ErrorCode Relink(const UIDRef& link, const URI& uri, bool16 checkStateFirst) {
    InterfacePtr<ILink> object(link, UseDefaultIID());
    InterfacePtr<ILinkManager> manager = LinkManagerOf(link.GetDataBase());
    if (!object || !manager) return kFailure;
    const UID previous = object->GetResource();
    const UID relinked = manager->CreateResource(uri);
    if (relinked == kInvalidUID) return kFailure;
    const UIDRef resource(link.GetDataBase(), relinked);
    InterfacePtr<ILinkResource> target(resource, UseDefaultIID());
    object->SetResource(relinked);
    object->SetAutoUpdate(0);
    if (!target) return kFailure;
    object->SetResourceStamp(target->GetStamp());
    if (previous != relinked) manager->DeleteResourceIfUnused(previous);
    // Making the handler of a resource that has no stamp checks its state
    // (as placing does); only a resource that check left alone is checked
    // again for `checkStateFirst`.
    const ResourceFacts before = FactsOf(*target);
    InterfacePtr<ILinkResourceHandler> handler(manager->QueryResourceHandler(relinked));
    // A URI the provider's handler finds invalid is refused, and the
    // command's rollback takes the relink back.
    if (!handler || handler->IsResourceURIValid(resource, uri) == kFalse) return kFailure;
    if (checkStateFirst && FactsOf(*target) == before)
      UpdateResourceState(*manager, resource, kTrue, CheckTiming::kNow);
    if (FetchContent(*manager, resource)) object->SetResourceStamp(target->GetStamp());
    return kSuccess;
  }
};

CREATE_PMINTERFACE(LinkUtilsImpl, kLinkUtilsImpl.Get());

}  // namespace host
