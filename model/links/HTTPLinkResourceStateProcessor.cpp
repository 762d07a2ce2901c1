/*
 * Routes a packet to one of three checks by its two kind flags, falling back to the web check when
 * neither is set.
 */
#include "links/HTTPLinkResourceStateProcessor.h"

void HTTPLinkResourceStateProcessor::ProcessPacket(AsyncWorkPacket& packet) {
  auto* statePacket = dynamic_cast<HTTPLinkResourceStatePacket*>(&packet);
  if (statePacket != nullptr) Process(*statePacket);
}

void HTTPLinkResourceStateProcessor::Process(HTTPLinkResourceStatePacket& packet, CurlShare& connections) {
  HTTPLinkResourceStateChecks::Check check = checks_.web;
  // Tested first, so it wins when both flags are set.
  if (packet.isWorkflowFile) {
    check = checks_.workflow;
  } else if (packet.isKorvexAsset) {
    check = checks_.asset;
  }
  if (check != nullptr) check(packet, connections);
}
