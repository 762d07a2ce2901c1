// A server that does not answer, stalls in the middle of an answer, or
// drips it a byte at a time, holds a queued check no longer than its
// bounds: the link ends with a failure state and the other links are
// checked.
#include <gtest/gtest.h>

#include "ILinkUtils.h"
#include "ScriptedServer.h"
#include "StateUpdaterTest.h"
#include "UtilsBoss.h"

namespace {

using namespace std::chrono_literals;
using statechecktest::ScriptedServer;

TEST_F(StateUpdaterTest, StalledAndDrippingServersEndTheirChecksWithinTheBoundsAndTheOthersAreChecked) {
  Properties()->SetStallTimeout(1);
  Properties()->SetStateTimeout(3);
  // A web server whose header lines never end, a line every 200 ms (the
  // stall bound ends it: libcurl's speed check counts body bytes only), and
  // an asset's state answer whose body never ends, a byte every 200 ms:
  // never silent for a second, so only the check's total bound ends it.
  ScriptedServer dripping([](ScriptedServer::Connection& connection) {
    if (!connection.Send("HTTP/1.1 200 OK\r\n")) return;
    while (connection.Pause(200ms) && connection.Send("X-Drip: 1\r\n")) {
    }
  });
  ScriptedServer drippingBody([](ScriptedServer::Connection& connection) {
    if (!connection.Send("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n{")) return;
    while (connection.Pause(200ms) && connection.Send(" ")) {
    }
  });
  // An asset's state answer that stops half way and never goes on.
  ScriptedServer stallingBody([](ScriptedServer::Connection& connection) {
    if (!connection.Send("HTTP/1.1 200 OK\r\nContent-Length: 200\r\n\r\n{\"dateModified\":\"2026-")) return;
    connection.Pause(std::chrono::hours(1));
  });
  // The stalled asset's answer never comes (until the simulator stops).
  korvex_sim::Fault stall;
  stall.kind = korvex_sim::FaultKind::Stall;
  stall.pathPrefix = "/api/v4/media/STALL/";
  stall.times = -1;
  stall.duration = -1ms;
  ASSERT_NE(simulator().AddFault(stall), 0u);

  const UIDRef stalled = StampedAsset("STALL");
  const UIDRef dripped = StampedResource(dripping.url("/drip.png"), "http web 1 2");
  // Asset links whose state URLs are on the scripted servers.
  const UIDRef drippedAsset = StampedResource(drippingBody.url("/v4/media/DRIP/drip.jpg"), kOldAssetStamp);
  const UIDRef halfAnswered = StampedResource(stallingBody.url("/v4/media/HALF/half.jpg"), kOldAssetStamp);
  std::vector<UIDRef> others;
  for (int index = 0; index < 4; ++index) others.push_back(StampedAsset("OK" + std::to_string(index)));
  UIDList all(document());
  for (const UIDRef& resource : others) all.Append(resource.GetUID());
  all.Append(stalled.GetUID());
  all.Append(dripped.GetUID());
  all.Append(drippedAsset.GetUID());
  all.Append(halfAnswered.GetUID());
  InterfacePtr<ILinkUtils> utils(UtilsBoss::QueryUtils<ILinkUtils>());
  ASSERT_EQ(utils->UpdateResourceStates(all, kTrue), kSuccess);

  // Returns only once every check has ended and been applied: without the
  // bounds the two would hold their workers, and this, for ever.
  session().RunUntilIdle();
  EXPECT_TRUE(Jobs().empty());
  // Cut off by the bounds: a server that did not answer in time, not a missing resource.
  EXPECT_EQ(ResourceOf(stalled)->GetState(), ILinkResource::kServerError);
  EXPECT_EQ(StampOf(stalled), kOldAssetStamp);
  EXPECT_EQ(ResourceOf(dripped)->GetState(), ILinkResource::kServerError);
  EXPECT_EQ(StampOf(dripped), "http web 1 2");
  EXPECT_EQ(ResourceOf(drippedAsset)->GetState(), ILinkResource::kServerError);
  EXPECT_EQ(StampOf(drippedAsset), kOldAssetStamp);
  EXPECT_EQ(ResourceOf(halfAnswered)->GetState(), ILinkResource::kServerError);
  EXPECT_EQ(StampOf(halfAnswered), kOldAssetStamp);
  for (const UIDRef& resource : others) {
    EXPECT_EQ(ResourceOf(resource)->GetState(), ILinkResource::kAvailable);
    EXPECT_NE(StampOf(resource), kOldAssetStamp);
  }
  EXPECT_EQ(dripping.requests().size(), 1u) << "the dripping server was asked";
  ASSERT_EQ(drippingBody.requests().size(), 1u);
  EXPECT_EQ(drippingBody.requests()[0].rfind("GET /api/v4/media/DRIP/?versions=0 ", 0), 0u) << drippingBody.requests()[0];

}

}  // namespace
