// The link state processor: which check a packet gets, and that every check
// of one processor is given the same connection share.
#include <gtest/gtest.h>

#include "links/HTTPLinkResourceStateProcessor.h"

namespace {

// What the recording checks saw; the processor runs on the test's thread.
struct Seen {
  // The name tells which check ran, and the address of the share lets two calls be compared.
  std::string check;
  const CurlShare* connections = nullptr;
};
// The checks are plain functions that cannot capture anything, so they report through this
// variable.
Seen gSeen;

void RecordWorkflow(HTTPLinkResourceStatePacket&, CurlShare& connections) { gSeen = {"workflow", &connections}; }
void RecordAsset(HTTPLinkResourceStatePacket&, CurlShare& connections) { gSeen = {"asset", &connections}; }
void RecordWeb(HTTPLinkResourceStatePacket&, CurlShare& connections) { gSeen = {"web", &connections}; }

// The checks are given by position: workflow, asset, web. They share one signature, so a wrong
// order would still compile.
constexpr HTTPLinkResourceStateChecks kRecordingChecks{&RecordWorkflow, &RecordAsset, &RecordWeb};

// The workflow flag is looked at before the asset flag: a packet with both goes to the workflow
// check, and one with neither counts as a web link.
TEST(StateProcessorTest, TheLinkKindChoosesTheCheck) {
  struct Case {
    bool workflow;
    bool asset;
    const char* check;
  };
  // One processor serves all cases, because the sharing of connections is a promise across its
  // packets.
  HTTPLinkResourceStateProcessor processor(kRecordingChecks);
  const CurlShare* firstShare = nullptr;
  for (const Case& testCase : {Case{true, false, "workflow"}, Case{true, true, "workflow"}, Case{false, true, "asset"},
                               Case{false, false, "web"}}) {
    HTTPLinkResourceStatePacket packet;
    packet.isWorkflowFile = testCase.workflow;
    packet.isKorvexAsset = testCase.asset;
    // Cleared before each packet, so that a check which was not called cannot pass on the record
    // of the previous one.
    gSeen = {};
    processor.ProcessPacket(packet);
    EXPECT_EQ(gSeen.check, testCase.check) << testCase.workflow << testCase.asset;
    ASSERT_NE(gSeen.connections, nullptr);
    EXPECT_TRUE(gSeen.connections->IsShared());
    // The first packet sets the address that the later ones must match.
    if (firstShare == nullptr) firstShare = gSeen.connections;
    EXPECT_EQ(gSeen.connections, firstShare) << "one processor's checks reuse one share";
  }
}

// The processor takes the general packet type, so it must recognise its own kind before reading
// link fields. For another kind it calls none of the checks, and the record stays empty.
TEST(StateProcessorTest, APacketOfAnotherKindIsLeftAlone) {
  class OtherPacket : public AsyncWorkPacket {};
  HTTPLinkResourceStateProcessor processor(kRecordingChecks);
  OtherPacket packet;
  gSeen = {};
  processor.ProcessPacket(packet);
  EXPECT_TRUE(gSeen.check.empty());
}

}  // namespace
