#include "links/LinkStateCheck.h"

#include "links/AssetStateCheck.h"
#include "links/WebStateCheck.h"
#include "links/WorkflowStateCheck.h"

void CheckLinkState(HTTPLinkResourceStatePacket& packet, CurlShare& connections) {
  try {
    if (packet.isWorkflowFile) {
      CheckWorkflowState(packet, connections);
    } else if (packet.isKorvexAsset) {
      CheckAssetState(packet, connections);
    } else {
      CheckWebState(packet, connections);
    }
  } catch (...) {
    // Only allocation can throw here. The check ends with what it had
    // written; a check that wrote nothing leaves the resource as it was.
  }
}

void CheckLinkState(HTTPLinkResourceStatePacket& packet) {
  CurlShare connections;
  CheckLinkState(packet, connections);
}

void CopyTransferSettings(const TransferSettings& settings, HTTPLinkResourceStatePacket& packet) {
  packet.verifyCertificate = settings.verifyCertificate;
  packet.connectTimeout = settings.connectTimeout;
  packet.stallTimeout = settings.stallTimeout;
  packet.stateTimeout = settings.stateTimeout;
}
