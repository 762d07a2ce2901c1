// Processes the packet of one link state check: asks the server about the
// link and records the answer in the packet.
#pragma once

#include <memory>

#include "AsyncWorkProcessor.h"
#include "transfer/CurlShare.h"
#include "links/HTTPLinkResourceStatePacket.h"

// The three checks, one per link kind. A check works only on its packet (and
// on the process-wide token store, proxies and log files, which are
// thread-safe); it never touches a document object. Its transfer handles
// come from `connections` (CurlShare::MakeHandle), so that consecutive
// checks of one processor reuse their connections.
struct HTTPLinkResourceStateChecks {
  using Check = void (*)(HTTPLinkResourceStatePacket& packet, CurlShare& connections);
  Check workflow = nullptr;
  Check asset = nullptr;
  Check web = nullptr;
};

// The checks the plug-in performs: the workflow, asset and web checks, each
// containing anything thrown inside it (defined apart from the processor,
// in ShippedStateChecks.cpp, so that a program may run the processor with
// checks of its own without linking the real ones). A null entry leaves a
// packet of that kind as gathered.
HTTPLinkResourceStateChecks ShippedStateChecks();

// Used by one thread at a time (a worker of the work manager, or the caller
// of a synchronous check). It keeps nothing of a check from one packet to
// the next; only its idle connections (the share) stay for the next check.
class HTTPLinkResourceStateProcessor : public AsyncWorkProcessor {
 public:
  explicit HTTPLinkResourceStateProcessor(HTTPLinkResourceStateChecks checks = ShippedStateChecks())
      : checks_(checks), connections_(std::make_unique<CurlShare>()) {}

  // Forwards a state packet to Process; any other packet is left alone.
  void ProcessPacket(AsyncWorkPacket& packet) override;
  // A workflow link gets the workflow check, else a Korvex asset the asset
  // check, else the web check.
  void Process(HTTPLinkResourceStatePacket& packet) { Process(packet, *connections_); }
  // The same with the connections of `connections` (the main thread's share,
  // for a synchronous check there).
  void Process(HTTPLinkResourceStatePacket& packet, CurlShare& connections);
  // Closes the idle connections the checks left and starts a share of its
  // own again. A synchronous check's processor, one per resource, does so
  // after each check: a document of many resources would otherwise hold a
  // connection (and a descriptor) open per resource while it is open.
  void ReleaseConnections() { connections_ = std::make_unique<CurlShare>(); }

 private:
  HTTPLinkResourceStateChecks checks_;
  std::unique_ptr<CurlShare> connections_;
};
