// The link state checks the plug-in's state processor runs.
#include "links/AssetStateCheck.h"
#include "links/HTTPLinkResourceStateProcessor.h"
#include "links/WebStateCheck.h"
#include "links/WorkflowStateCheck.h"

namespace {

// `check` as the processor runs it: only allocation can throw inside a
// check, and nothing thrown may reach the work manager's worker or the
// caller of a synchronous check. The packet keeps what the check had
// written; one that wrote nothing leaves the resource as it was.
template <void (*check)(HTTPLinkResourceStatePacket&, CurlShare&)>
void Contained(HTTPLinkResourceStatePacket& packet, CurlShare& connections) {
  try {
    check(packet, connections);
  } catch (...) {
  }
}

}  // namespace

HTTPLinkResourceStateChecks ShippedStateChecks() {
  return HTTPLinkResourceStateChecks{&Contained<&CheckWorkflowState>, &Contained<&CheckAssetState>,
                                     &Contained<&CheckWebState>};
}
