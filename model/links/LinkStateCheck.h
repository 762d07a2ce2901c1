// The entry of a link state check's processing: what the state processor
// runs on one packet.
#pragma once

#include "transfer/CurlShare.h"
#include "links/HTTPLinkResourceStatePacket.h"
#include "config/TransferSettings.h"

// Processes one packet by the link's kind: the workflow check for a
// workflow link (isWorkflowFile, tested first), else the asset check for a
// Korvex asset (isKorvexAsset), else the web check. Reads and writes only
// the packet (and the process's token store); never touches a document, so
// it may run on any thread that owns the packet. Never throws. Every
// request is bounded by the packet's stall time-out and the whole check by
// its state time-out; libcurl's global state must be set up (the plug-in
// does so when it is loaded). The transfer handles come from `connections`.
void CheckLinkState(HTTPLinkResourceStatePacket& packet, CurlShare& connections);
// The same with a connection share of its own, for a check on its own.
void CheckLinkState(HTTPLinkResourceStatePacket& packet);

// Gathering's copy of the transfer settings a check needs: the certificate
// check, the connect time-out, the stall bound and the check's total bound.
void CopyTransferSettings(const TransferSettings& settings, HTTPLinkResourceStatePacket& packet);
