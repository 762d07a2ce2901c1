#include "links/LinkStateCheck.h"

#include "links/AssetStateCheck.h"
#include "links/WebStateCheck.h"
#include "links/WorkflowStateCheck.h"

void CheckLinkState(HTTPLinkResourceStatePacket& packet) {
  try {
    if (packet.isWorkflowFile) {
      CheckWorkflowState(packet);
    } else if (packet.isKorvexAsset) {
      CheckAssetState(packet);
    } else {
      CheckWebState(packet);
    }
  } catch (...) {
    // Only allocation can throw here. The check ends with what it had
    // written; a check that wrote nothing leaves the resource as it was.
  }
}

void CopyTransferSettings(const TransferSettings& settings, HTTPLinkResourceStatePacket& packet) {
  packet.verifyCertificate = settings.verifyCertificate;
  packet.connectTimeout = settings.connectTimeout;
  packet.stallTimeout = settings.stallTimeout;
  packet.stateTimeout = settings.stateTimeout;
}
