/*
 * Reduces a packet's change flags to the single action its command will carry.
 */
#include "links/StateUpdateAction.h"

ILinkResourceStateUpdateCmdData::Action StateUpdateActionFor(const HTTPLinkResourceStatePacket& packet) {
  using Change = HTTPLinkResourceStatePacket::Change;
  using Data = ILinkResourceStateUpdateCmdData;
  if (packet.HasChanged(Change::kResourceURI)) return Data::kURIAction;
  // Ahead of stamp, time and size because the state action writes those three as well.
  if (packet.HasChanged(Change::kState)) return Data::kStateAction;
  if (packet.HasChanged(Change::kStamp)) return Data::kStampAction;
  if (packet.HasChanged(Change::kModificationTime)) return Data::kModificationTimeAction;
  if (packet.HasChanged(Change::kSize)) return Data::kSizeAction;
  return Data::kNoAction;
}
