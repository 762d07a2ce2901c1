#include "links/StateCheckApplication.h"

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IKorvexFacade.h"
#include "ILinkResource.h"
#include "ILinkResourceInfo.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "korvex/KorvexFacade.h"
#include "korvex/TokenStore.h"
#include "links/StateCheckGathering.h"
#include "links/StateUpdateAction.h"

namespace {

using Change = HTTPLinkResourceStatePacket::Change;
using Action = ILinkResourceStateUpdateCmdData::Action;

void ApplyToResourceInfo(const HTTPLinkResourceStatePacket& packet, ILinkResource& resource) {
  const bool relevant = packet.HasChanged(Change::kUnauthenticated) || packet.HasChanged(Change::kUnauthorized) ||
                        packet.HasChanged(Change::kLowURL) || packet.HasChanged(Change::kHighURL) ||
                        packet.HasChanged(Change::kName) || packet.HasChanged(Change::kStamp);
  if (!relevant) return;
  InterfacePtr<ILinkResourceInfo> info(&resource, UseDefaultIID());
  if (!info) return;
  // An empty URL is never written, so the information keeps the one it had.
  if (packet.HasChanged(Change::kLowURL) && !packet.GetLowURL().empty()) info->SetLowURL(packet.GetLowURL());
  if (packet.HasChanged(Change::kStamp)) {
    // The two kinds of stamp carry different keys, Version, Name and HighURL for a workflow file,
    // LowURL and HighExt for an asset, so each has its own call.
    if (packet.isWorkflowFile) {
      info->ApplyWorkflowMetadata(packet.GetStamp());
    } else {
      info->ApplyAssetMetadata(packet.GetStamp());
    }
  }
  // The packet stores refusals and the information stores permissions, so both marks are inverted.
  // They are written even if only the stamp changed.
  info->SetAuthenticated(!packet.IsUnauthenticated());
  info->SetAuthorized(!packet.IsUnauthorized());
}

void ApplyToAccount(const HTTPLinkResourceStatePacket& packet) {
  // Once per token generation: a thousand checks refused for the same
  // tokens ask the panel once, and a late result of older tokens not at all.
  if ((packet.TokenRefreshFailed() || packet.IsUnauthenticated()) &&
      TokenStore::Instance().ClaimPanelRequest(packet.tokenGeneration)) {
    InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
    if (facade) facade->RequestTokensAgain();
  }
  // New tokens in the packet come from the store. The facade takes the pair
  // of the store's last renewal, which is this check's or a later one's;
  // none when the panel has pushed tokens since, which stay.
  if (packet.HasChanged(Change::kAccessToken) || packet.HasChanged(Change::kRefreshToken)) TakeRenewedTokensIntoFacade();
}

void FillAction(const HTTPLinkResourceStatePacket& packet, Action action, ILinkResourceStateUpdateCmdData& data) {
  switch (action) {
    case ILinkResourceStateUpdateCmdData::kURIAction:
      data.SetURIAction(packet.GetResourceURI());
      break;
    // A state change takes the stamp, time and size along, because only one action is sent per
    // packet: with state and size both changed, the size still arrives through this one.
    case ILinkResourceStateUpdateCmdData::kStateAction:
      data.SetStateAction(static_cast<ILinkResource::ResourceState>(packet.GetState()), packet.GetStamp(),
                          packet.GetModificationTime(), packet.GetSize());
      break;
    case ILinkResourceStateUpdateCmdData::kStampAction:
      data.SetStampAction(packet.GetStamp(), packet.GetModificationTime(), packet.GetSize());
      break;
    case ILinkResourceStateUpdateCmdData::kModificationTimeAction:
      data.SetModificationTimeAction(packet.GetModificationTime());
      break;
    case ILinkResourceStateUpdateCmdData::kSizeAction:
      data.SetSizeAction(packet.GetSize());
      break;
    case ILinkResourceStateUpdateCmdData::kNoAction:
      break;
  }
}

void IssueStateUpdate(const HTTPLinkResourceStatePacket& packet, const UIDRef& resource) {
  const Action action = StateUpdateActionFor(packet);
  if (action == ILinkResourceStateUpdateCmdData::kNoAction) return;
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kLinkResourceStateUpdateCmdBoss));
  InterfacePtr<ILinkResourceStateUpdateCmdData> data(command.get(), UseDefaultIID());
  if (!data) return;
  data->SetResource(resource, packet.notifyObservers ? kTrue : kFalse);
  FillAction(packet, action, *data);
  if (!packet.synchronous) {
    CmdUtils::ScheduleCommand(command, ICommand::kMediumPriority);
    return;
  }
  // The command fails only for a resource that is gone, which was ruled
  // out above; its error must not fail the caller (a placing, say) all the
  // same, since it changed nothing.
  if (CmdUtils::ProcessCommand(command) != kSuccess) ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}

}  // namespace

void ApplyStateCheckResult(const HTTPLinkResourceStatePacket& packet) {
  // Leaving here also protects the pending error: IssueStateUpdate sets the global code back to
  // kSuccess when its own command fails, which would wipe out an earlier one.
  if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess) return;
  const UIDRef resource(packet.database, packet.resourceUID);
  InterfacePtr<ILinkResource> object = QueryStateCheckedResource(resource);
  if (object) ApplyToResourceInfo(packet, *object);
  // Runs for a deleted resource too, since the tokens belong to the account and not to the link.
  ApplyToAccount(packet);
  if (object) IssueStateUpdate(packet, resource);
}
