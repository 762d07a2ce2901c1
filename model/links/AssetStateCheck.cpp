#include "links/AssetStateCheck.h"

#include <string>

#include "links/TokenFunctions.h"
#include "transfer/CurlHandle.h"
#include "transfer/CurlShare.h"
#include "links/KorvexStateRequest.h"
#include "links/StateCheckRequest.h"
#include "links/StateStamps.h"
#include "links/StateValues.h"

void ApplyAssetAnswer(HTTPLinkResourceStatePacket& packet, const StateAnswerReader::AssetAnswer& answer) {
  if (answer.thumbnailURL) packet.SetLowURL(*answer.thumbnailURL);
  if (!answer.Found()) return;
  const IDTime time = answer.modificationTime.value_or(packet.GetModificationTime());
  // Without a size in the answer the stamp keeps the one it holds: the
  // resource's own size is the rendition's for a low-resolution link and
  // would make an unchanged asset look changed.
  const std::string sizeText = answer.sizeText
                                   ? *answer.sizeText
                                   : StateStamps::AssetStampSizeText(packet.GetStamp())
                                         .value_or(std::to_string(packet.GetSize()));
  packet.SetStamp(StateStamps::AssetStamp(packet.isHighResolution, time, sizeText, packet.GetLowURL(),
                                          answer.extension));
  packet.SetModificationTime(time);
}

void CheckAssetState(HTTPLinkResourceStatePacket& packet, CurlShare& connections) {
  const StateDeadline deadline = CheckDeadline(packet.stateTimeout);
  if (packet.stateURL.empty()) return StateValues::MarkNotSent(packet);
  if (GoesToService(packet, packet.stateURL) && !EnsureFreshToken(packet)) return StateValues::MarkNotSent(packet);
  const SharedCurlHandle handle(connections);
  if (!handle) return StateValues::MarkNotSent(packet);
  std::string body;
  const TransferResult result =
      AskKorvexState(handle.get(), packet, MakeStateRequest(packet, packet.stateURL, deadline), body);
  packet.SetState(StateValues::KorvexState(result));
  StateValues::SetAccessMarks(packet, result);
  if (result.Usable()) ApplyAssetAnswer(packet, StateAnswerReader::ReadAssetAnswer(body));
}
