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

  ErrorCode UpdateResourceStates(const UIDList& resources, bool16 flag) override {
    return ForEachResource(resources, [flag](ILinkManager& manager, const UIDRef& resource) {
      return UpdateResourceState(manager, resource, flag, false);
    });
  }

  ErrorCode UpdateResourceStatesNow(const UIDList& resources, bool16 flag) override {
    return ForEachResource(resources, [flag](ILinkManager& manager, const UIDRef& resource) {
      return UpdateResourceState(manager, resource, flag, true);
    });
  }

  bool16 CanRelinkLink(const UIDRef& link) const override {
    InterfacePtr<ILink> object(link, UseDefaultIID());
    return object && LinkManagerOf(link.GetDataBase()) ? kTrue : kFalse;
  }

  ErrorCode RelinkLink(const UIDRef& link, const URI& uri, bool16 flag) override {
    if (!CanRelinkLink(link)) return kFailure;
    return ProcessLinkChange(link, [&] { return Relink(link, uri, flag); }, "kRelinkCmd");
  }

  ErrorCode UpdateLink(const UIDRef& link, bool16 flag, UIDRef& updatedLink) override {
    InterfacePtr<ILink> object(link, UseDefaultIID());
    InterfacePtr<ILinkManager> manager = LinkManagerOf(link.GetDataBase());
    if (!object || !manager) return kFailure;
    const UIDRef resource(link.GetDataBase(), object->GetResource());
    if (flag) UpdateResourceStates(UIDList(resource), kTrue);
    InterfacePtr<ILinkResource> target(resource, UseDefaultIID());
    if (!target) return kLinkNotUpdatedError;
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
    const LinkStatus byState = StatusOfState(resource->GetState());
    if (byState != kLinkNormal) return byState;
    InterfacePtr<ILinkResourceHandler> handler(manager->QueryResourceHandler(object->GetResource()));
    const bool current = handler ? handler->AreStampsEquivalent(object->GetResourceStamp(), resource->GetStamp()) != kFalse
                                 : object->GetResourceStamp() == resource->GetStamp();
    return current ? kLinkNormal : kLinkOutOfDate;
  }

 private:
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

  // A resource without a stamp is checked now so that its state and stamp are
  // known before its content is fetched, and so is every one when the caller
  // needs the state `now`; the others are queued.
  static ErrorCode UpdateResourceState(ILinkManager& manager, const UIDRef& resource, bool16 flag, bool now) {
    InterfacePtr<ILinkResourceStateUpdater> updater(manager.QueryResourceStateUpdater(resource.GetUID()));
    if (!updater) return manager.IsResource(resource.GetUID()) ? kSuccess : kFailure;
    InterfacePtr<ILinkResource> object(resource, UseDefaultIID());
    if (!object) return kFailure;
    if (now || object->GetStamp().IsEmpty()) return updater->UpdateResourceStateSync(resource, flag);
    return updater->UpdateResourceStateAsync(resource);
  }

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
  // relinked link in a layout does: with `flag` the resource's state is
  // checked now (a relink is where the designer looks next), then its
  // content is fetched and the link takes the resource's stamp, so it is up
  // to date. Content that cannot be fetched leaves the link at the stamp the
  // resource had before the check, so it shows what is wrong (missing, out
  // of date) rather than current. The resource it leaves goes when unused.
  static ErrorCode Relink(const UIDRef& link, const URI& uri, bool16 flag) {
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
    object->SetResourceStamp(target ? target->GetStamp() : WideString());
    if (previous != relinked) manager->DeleteResourceIfUnused(previous);
    if (flag) UpdateResourceState(*manager, resource, kTrue, true);
    if (target && FetchContent(*manager, resource)) object->SetResourceStamp(target->GetStamp());
    return kSuccess;
  }
};

CREATE_PMINTERFACE(LinkUtilsImpl, kLinkUtilsImpl.Get());

}  // namespace host
