/*
 * Asks a workflow job's media list about one link and carries the answer into the packet.
 * CheckWorkflowState settles the state and access marks first; only a usable result has its body
 * read and passed to ApplyWorkflowAnswer.
 */
#include "links/WorkflowStateCheck.h"

#include <string>

#include "links/TokenFunctions.h"
#include "transfer/CurlHandle.h"
#include "transfer/CurlShare.h"
#include "links/KorvexStateRequest.h"
#include "links/StateCheckRequest.h"
#include "links/StateStamps.h"
#include "links/StateValues.h"

void ApplyWorkflowAnswer(HTTPLinkResourceStatePacket& packet, const StateAnswerReader::WorkflowAnswer& answer) {
  // No entry leaves the fields below untouched, while the state and marks already set from the
  // transfer stand.
  if (!answer.entryFound) return;
  if (answer.highURL) packet.SetHighURL(*answer.highURL);
  if (answer.name) packet.SetName(*answer.name);
  if (answer.modificationTime) packet.SetModificationTime(*answer.modificationTime);
  if (answer.size) packet.SetSize(*answer.size);
  if (answer.version) {
    // Comes after the setters because it reads the name and URL back from the packet: a field the
    // entry omits enters the stamp with the packet's present value.
    packet.SetStamp(StateStamps::WorkflowStamp(*answer.version, packet.GetName(), packet.GetHighURL()));
  }
}

void CheckWorkflowState(HTTPLinkResourceStatePacket& packet, CurlShare& connections) {
  const StateDeadline deadline = CheckDeadline(packet.stateTimeout);
  const bool toService = GoesToService(packet, packet.stateURL);
  if (toService && packet.GetAccessToken().empty()) return StateValues::MarkNotSent(packet);
  const SharedCurlHandle handle(connections);
  if (!handle || packet.stateURL.empty()) return StateValues::MarkNotSent(packet);
  if (toService) EnsureFreshToken(packet);
  std::string body;
  const TransferResult result =
      AskKorvexState(handle.get(), packet, MakeStateRequest(packet, packet.stateURL, deadline), body);
  packet.SetState(StateValues::KorvexState(result));
  StateValues::SetAccessMarks(packet, result);
  if (result.Usable()) {
    ApplyWorkflowAnswer(packet, StateAnswerReader::ReadWorkflowAnswer(body, packet.workflowKey));
  }
}
