// The state check of a workflow link.
#pragma once

#include "transfer/CurlShare.h"
#include "links/HTTPLinkResourceStatePacket.h"
#include "links/StateAnswerReader.h"

// Asks the workflow job's media list (the packet's stateURL) and writes
// into the packet, through its setters: the state and access marks and,
// from the entry of the packet's workflowKey, the original's URL, the file
// name, the modification time, the size and, when the entry names a
// version, the workflow stamp. A check that cannot be sent (no access token
// for a state URL of the service, no transfer handle, no state URL) leaves
// the link inaccessible and unauthenticated; a failed token renewal before
// the request does not stop it. The same threads, bounds and token rule as
// the asset check; its handle comes from `connections`.
void CheckWorkflowState(HTTPLinkResourceStatePacket& packet, CurlShare& connections);

// Step 5 of the check, for a usable answer.
void ApplyWorkflowAnswer(HTTPLinkResourceStatePacket& packet, const StateAnswerReader::WorkflowAnswer& answer);
