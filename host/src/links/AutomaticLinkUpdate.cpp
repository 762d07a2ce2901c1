#include "links/AutomaticLinkUpdate.h"

#include "AutomaticLinkUpdates.h"
#include "CmdUtils.h"
#include "IDThreading.h"
#include "IDataBase.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceHandler.h"
#include "InterfacePtr.h"
#include "links/LinkEditCmd.h"

namespace {

int suspensions = 0;  // main thread only

}  // namespace

AutomaticLinkUpdates::Suspension::Suspension() {
  VC_ASSERT_MAIN_THREAD();
  ++suspensions;
}

AutomaticLinkUpdates::Suspension::~Suspension() { --suspensions; }

bool AutomaticLinkUpdates::IsSuspended() { return suspensions > 0; }

namespace host {
namespace {

InterfacePtr<ILinkManager> LinkManagerOf(IDataBase* database) {
  if (database == nullptr) return InterfacePtr<ILinkManager>();
  return InterfacePtr<ILinkManager>(database, database->GetRootUID(), UseDefaultIID());
}

bool HasContent(const ILinkResource& resource) {
  const ILinkResource::ResourceState state = resource.GetState();
  return state == ILinkResource::kAvailable || state == ILinkResource::kOutOfDate;
}

// True when `link` is automatic, its resource has content and the link's
// stamp is not equivalent to the resource's; `handler` and `resource` then
// hold the resource's handler and the resource.
bool NeedsUpdate(ILinkManager& manager, const ILink& link, InterfacePtr<ILinkResourceHandler>& handler,
                 InterfacePtr<ILinkResource>& resource) {
  if (link.GetAutoUpdate() != 1) return false;
  resource.reset(manager.QueryResourceByUID(link.GetResource()));
  if (!resource || !HasContent(*resource)) return false;
  handler.reset(manager.QueryResourceHandler(link.GetResource()));
  return handler && handler->AreStampsEquivalent(link.GetResourceStamp(), resource->GetStamp()) == kFalse;
}

// The change of one automatic update: the content fetched, then the stamp
// taken. Content that cannot be fetched leaves the link out of date, and
// the command changes nothing (no undo step).
ErrorCode UpdateAutomaticLink(const UIDRef& link) {
  InterfacePtr<ILinkManager> manager = LinkManagerOf(link.GetDataBase());
  InterfacePtr<ILink> object(manager ? manager->QueryLinkByUID(link.GetUID()) : nullptr);
  InterfacePtr<ILinkResourceHandler> handler;
  InterfacePtr<ILinkResource> resource;
  if (!object || !NeedsUpdate(*manager, *object, handler, resource)) return kSuccess;
  IDFile file;
  const UIDRef resourceRef(link.GetDataBase(), object->GetResource());
  if (handler->EnsureLocalFile(resourceRef, resource->GetURI(), file) != kSuccess) return kSuccess;
  object->SetResourceStamp(resource->GetStamp());
  return kSuccess;
}

}  // namespace

void ScheduleAutomaticLinkUpdates(const UIDRef& resource) {
  VC_ASSERT_MAIN_THREAD();
  if (AutomaticLinkUpdates::IsSuspended()) return;
  InterfacePtr<ILinkManager> manager = LinkManagerOf(resource.GetDataBase());
  if (!manager || !manager->IsResource(resource.GetUID())) return;
  UIDList links(resource.GetDataBase());
  manager->GetLinksOfResource(resource.GetUID(), links);
  for (int32 index = 0; index < links.Length(); ++index) {
    const UIDRef link = links.GetRef(index);
    InterfacePtr<ILink> object(manager->QueryLinkByUID(link.GetUID()));
    InterfacePtr<ILinkResourceHandler> handler;
    InterfacePtr<ILinkResource> found;
    if (!object || !NeedsUpdate(*manager, *object, handler, found)) continue;
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kLinkEditCmdBoss));
    if (!command) return;
    static_cast<LinkEditCmd*>(command.get())->SetChange([link] { return UpdateAutomaticLink(link); }, "kUpdateLinkCmd");
    command->SetItemList(UIDList(link));
    CmdUtils::ScheduleCommand(command, ICommand::kMediumPriority);
  }
}

}  // namespace host
