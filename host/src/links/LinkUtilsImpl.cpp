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
    UID relinked = kInvalidUID;
    const ErrorCode result = ProcessLinkChange(link, [&] { return Relink(link, uri, relinked); }, "kRelinkCmd");
    if (result == kSuccess && flag && relinked != kInvalidUID) {
      UpdateResourceStates(UIDList(UIDRef(link.GetDataBase(), relinked)), kTrue);
    }
    return result;
  }

  ErrorCode UpdateLink(const UIDRef& link, bool16 flag, UIDRef& updatedLink) override {
    InterfacePtr<ILink> object(link, UseDefaultIID());
    InterfacePtr<ILinkManager> manager = LinkManagerOf(link.GetDataBase());
    if (!object || !manager) return kFailure;
    const UIDRef resource(link.GetDataBase(), object->GetResource());
    if (flag) UpdateResourceStates(UIDList(resource), kTrue);
    InterfacePtr<ILinkResourceHandler> handler(manager->QueryResourceHandler(resource.GetUID()));
    InterfacePtr<ILinkResource> target(resource, UseDefaultIID());
    if (!handler || !target) return kLinkNotUpdatedError;
    IDFile file;
    if (handler->EnsureLocalFile(resource, target->GetURI(), file) != kSuccess) return kLinkNotUpdatedError;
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

  // The link goes to the resource for `uri`; the resource it leaves goes when unused.
  static ErrorCode Relink(const UIDRef& link, const URI& uri, UID& relinked) {
    InterfacePtr<ILink> object(link, UseDefaultIID());
    InterfacePtr<ILinkManager> manager = LinkManagerOf(link.GetDataBase());
    if (!object || !manager) return kFailure;
    const UID previous = object->GetResource();
    relinked = manager->CreateResource(uri);
    if (relinked == kInvalidUID) return kFailure;
    InterfacePtr<ILinkResource> resource(link.GetDataBase(), relinked, UseDefaultIID());
    object->SetResource(relinked);
    object->SetAutoUpdate(0);
    object->SetResourceStamp(resource ? resource->GetStamp() : WideString());
    if (previous != relinked) manager->DeleteResourceIfUnused(previous);
    return kSuccess;
  }
};

CREATE_PMINTERFACE(LinkUtilsImpl, kLinkUtilsImpl.Get());

}  // namespace host
