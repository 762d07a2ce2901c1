// The asset and workflow checks against the Korvex simulator: states,
// stamps, the renewal after a refusal, and the token only for the service.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ScriptedServer.h"
#include "StateCheckTestSupport.h"
#include "links/LinkStateCheck.h"
#include "vctest/FreePort.h"

namespace statechecktest {
namespace {

using tokens_test::RunningSimulator;

// 2026-03-04T05:06:07Z and 2026-05-06T05:08:09Z in ticks.
constexpr uint64 kMarchTicks = 134170743670000000ULL;
// Ticks are 100 nanoseconds long: the two constants are 54433220000000 apart, which is 63 days and
// 122 seconds at ten million ticks a second.
constexpr uint64 kMayTicks = 134225176890000000ULL;

// Fixture with a simulator of its own, a freshly issued token pair in the token store and one
// asset, "a1". The tests bring about a situation through the simulator or the store, run
// CheckLinkState on a packet and then look in three places: the packet for state and flags, the
// simulator's journal for what was really sent, and the store for the tokens. The token store is
// shared by the whole process, so SetUp fills it anew for each test.
class KorvexStateCheckTest : public StateCheckTest {
 protected:
  void SetUp() override {
    StateCheckTest::SetUp();
    // Shortens the wait for a refresh answer during these tests. The setting lives in the shared
    // store, which is why TearDown has to put the default back.
    TokenStore::Instance().SetRefreshStallSeconds(10);
    // The simulator must issue the tokens itself, since it would not know invented ones. They go
    // into the store before any packet is checked.
    tokens_ = sim_.simulator().IssueTokens();
    tokens_test::ResetTokenStore(tokens_.accessToken, tokens_.refreshToken);
    korvex_sim::Asset asset;
    asset.id = "a1";
    asset.name = "photo.tif";
    asset.original = "original bytes";
    asset.lowResolution = "low";
    // The same moment as kMarchTicks. Together with the size 2048 and the extension "tif" it
    // reappears in the expected stamps, so these values and the stamp tests change together.
    asset.dateModified = "2026-03-04T05:06:07Z";
    asset.extension = "tif";
    asset.fileSize = 2048;
    ASSERT_TRUE(sim_.simulator().PutAsset(asset));
  }
  void TearDown() override { TokenStore::Instance().SetRefreshStallSeconds(kDefaultStallTimeout); }

  std::string StateURL(const std::string& id) {
    return sim_.simulator().HttpBaseURL() + "/api/v4/media/" + id + "/?versions=0";
  }
  HTTPLinkResourceStatePacket Asset(const std::string& id) {
    return AssetPacket(sim_.HttpAccountURL(), StateURL(id));
  }
  // Counts only GET requests for exactly this path, which the journal keeps without the query:
  // pass "/api/v4/media/a1/", not the whole state URL. The count runs from the last ClearJournal
  // on.
  int StateRequestCount(const std::string& path) {
    int count = 0;
    for (const korvex_sim::JournalEntry& entry : sim_.simulator().Journal()) {
      if (entry.method == "GET" && entry.path == path) ++count;
    }
    return count;
  }

  RunningSimulator sim_;
  korvex_sim::TokenPair tokens_;
};

TEST_F(KorvexStateCheckTest, AssetAnswerGivesTheStampWithTicksSizeAndMetadata) {
  HTTPLinkResourceStatePacket packet = Asset("a1");
  CheckLinkState(packet);

  const std::string thul = sim_.simulator().HttpBaseURL() + "/api/v4/media/a1/thul/a1.jpg";
  EXPECT_EQ(packet.GetState(), 0);
  EXPECT_EQ(packet.GetLowURL(), thul);
  // The stamp joins scheme, service, resolution, ticks and size with spaces and ends with a JSON
  // text that holds the low URL and the extension. It is compared as a whole, so a change in field
  // order or spacing fails here.
  EXPECT_EQ(packet.GetStamp().GetSystemString(),
            "http korvex high " + std::to_string(kMarchTicks) + " 2048 {\"Data\":{\"LowURL\":\"" + thul +
                "\",\"HighExt\":\"tif\"}}");
  EXPECT_EQ(packet.GetModificationTime().GetTime(), kMarchTicks);
  EXPECT_EQ(packet.GetSize(), 7u) << "an asset check's size enters only the stamp";
  EXPECT_FALSE(packet.HasChanged(Change::kSize));
  for (Change change : {Change::kState, Change::kStamp, Change::kModificationTime, Change::kLowURL}) {
    EXPECT_TRUE(packet.HasChanged(change)) << static_cast<int>(change);
  }
  EXPECT_FALSE(packet.HasChanged(Change::kAccessToken)) << "a fresh token is not renewed";
  EXPECT_EQ(sim_.RefreshRequestCount(), 0);
}

TEST_F(KorvexStateCheckTest, AnswersWrittenWithEscapesGiveTheSameValues) {
  HTTPLinkResourceStatePacket plain = Asset("a1");
  CheckLinkState(plain);
  // Only the writing of the answer changes, not the asset. The first check ran before this switch,
  // so its packet serves as the yardstick for the second.
  sim_.simulator().SetEscapedJson(true);
  HTTPLinkResourceStatePacket escaped = Asset("a1");
  CheckLinkState(escaped);
  EXPECT_EQ(escaped.GetState(), 0);
  EXPECT_EQ(escaped.GetLowURL(), plain.GetLowURL());
  EXPECT_EQ(escaped.GetStamp(), plain.GetStamp()) << escaped.GetStamp().GetSystemString();
}

TEST_F(KorvexStateCheckTest, LowResolutionStampAndAnUnchangedAnswerChangeNothingTwice) {
  HTTPLinkResourceStatePacket packet = Asset("a1");
  packet.isHighResolution = false;
  CheckLinkState(packet);
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with".
  // The JSON part is left out, as the test above covers it.
  EXPECT_EQ(packet.GetStamp().GetSystemString().rfind("http korvex low " + std::to_string(kMarchTicks) + " 2048 ", 0),
            0u);
  // Clears the flags of the first check; otherwise they would still be raised and hide whether the
  // second one changed anything.
  packet.ClearChanges();
  CheckLinkState(packet);
  EXPECT_FALSE(packet.HasAnyChange()) << "the same answer again raises no flag";
}

TEST_F(KorvexStateCheckTest, HttpsAssetLinksCheckTheServiceCertificateAsTold) {
  // The simulator's certificate comes from a throwaway authority nobody trusts.
  for (const bool verify : {true, false}) {
    HTTPLinkResourceStatePacket packet = AssetPacket(
        sim_.HttpsAccountURL(), sim_.simulator().HttpsBaseURL() + "/api/v4/media/a1/?versions=0");
    packet.isHTTPS = true;
    packet.verifyCertificate = verify;
    CheckLinkState(packet);
    // A certificate that fails verification ends in state 1, unlike the 3 of a server that gives
    // no answer. With verification off, the same server yields state 0 and a stamp.
    EXPECT_EQ(packet.GetState(), verify ? 1 : 0) << verify;
    EXPECT_EQ(packet.HasChanged(Change::kStamp), !verify) << verify;
  }
}

TEST_F(KorvexStateCheckTest, RefusedTokenIsRenewedAndTheRequestRepeatedOnce) {
  ASSERT_TRUE(sim_.simulator().ExpireAccessToken(tokens_.accessToken));
  HTTPLinkResourceStatePacket packet = Asset("a1");
  // Starts with the mark raised and its flag cleared, so the flag expected below can only come
  // from the check lowering the mark after its success.
  packet.SetUnauthenticated(true);
  packet.ClearChanges();
  CheckLinkState(packet);

  EXPECT_EQ(packet.GetState(), 0);
  EXPECT_FALSE(packet.IsUnauthenticated());
  EXPECT_TRUE(packet.HasChanged(Change::kUnauthenticated));
  EXPECT_TRUE(packet.HasChanged(Change::kAccessToken));
  EXPECT_TRUE(packet.HasChanged(Change::kRefreshToken));
  EXPECT_EQ(packet.GetAccessToken(), tokens_test::StoreValues().accessToken);
  EXPECT_TRUE(packet.HasChanged(Change::kStamp));
  EXPECT_EQ(sim_.RefreshRequestCount(), 1);
  const std::vector<korvex_sim::JournalEntry> journal = sim_.simulator().Journal();
  // The refused request and its one repeat. An ASSERT, because the lines after it take the last
  // journal entry to be that repeat.
  ASSERT_EQ(StateRequestCount("/api/v4/media/a1/"), 2);
  EXPECT_EQ(journal.back().status, 200);
  // The repeat must carry the renewed token; sending the old one again would be refused once more.
  EXPECT_TRUE(journal.back().AuthorizationEquals("Bearer " + packet.GetAccessToken()));
}

// One way for the service to turn a check down. requests counts the GETs for the asset and
// refreshes the token renewals, so a row also tells whether the check tried again.
struct RefusalCase {
  const char* name;
  int faultStatus;  // 0: the asset does not exist
  int32 state;
  bool unauthorized;
  int requests;
  int refreshes;
};

TEST_F(KorvexStateCheckTest, RefusalsAndErrorsGiveTheirStates) {
  // A 404 is not believed at once: the token is renewed, the request repeated, and only the second
  // 404 gives state 1, hence 2 requests and 1 refresh. A 410 gives state 1 straight away. A 403
  // means state 4 with the unauthorized mark and no renewal, while 429 and the 5xx answers give
  // state 3.
  const RefusalCase cases[] = {
      {"404 twice", 0, 1, false, 2, 1},
      {"500", 500, 3, false, 1, 0},
      {"429", 429, 3, false, 1, 0},
      {"502", 502, 3, false, 1, 0},
      {"503", 503, 3, false, 1, 0},
      {"403", 403, 4, true, 1, 0},
      {"410", 410, 1, false, 1, 0},
  };
  for (const RefusalCase& c : cases) {
    // The expected counts are those of a single case; without this the refresh of the first row
    // would be counted again in the later ones.
    sim_.simulator().ClearJournal();
    // Stores the present tokens afresh. They are read from the store and not taken from tokens_,
    // because the first row has renewed them.
    tokens_test::ResetTokenStore(tokens_test::StoreValues().accessToken, tokens_test::StoreValues().refreshToken);
    const std::string id = c.faultStatus == 0 ? "gone" : "a1";
    if (c.faultStatus != 0) {
      korvex_sim::Fault fault;
      fault.kind = korvex_sim::FaultKind::Status;
      fault.status = c.faultStatus;
      // The fault covers only the asset's own path, so a token renewal would still get through and
      // be counted.
      fault.pathPrefix = "/api/v4/media/a1/";
      ASSERT_NE(sim_.simulator().AddFault(fault), 0u) << c.name;
    }
    HTTPLinkResourceStatePacket packet = Asset(id);
    CheckLinkState(packet);
    EXPECT_EQ(packet.GetState(), c.state) << c.name;
    EXPECT_EQ(packet.IsUnauthorized(), c.unauthorized) << c.name;
    EXPECT_FALSE(packet.IsUnauthenticated()) << c.name;
    EXPECT_FALSE(packet.HasChanged(Change::kStamp)) << c.name;
    EXPECT_EQ(StateRequestCount("/api/v4/media/" + id + "/"), c.requests) << c.name;
    EXPECT_EQ(sim_.RefreshRequestCount(), c.refreshes) << c.name;
    // Keeps a fault from reaching into the next row, whose request goes to the same path.
    sim_.simulator().ClearFaults();
  }
}

// A service that does not answer (a dropped connection, a time-out, nobody
// listening) leaves an available asset in the server-error state, never
// missing, and renews no token.
TEST_F(KorvexStateCheckTest, NoAnswerIsAServerErrorNotMissing) {
  korvex_sim::Fault drop;
  drop.kind = korvex_sim::FaultKind::Stall;
  // A stall of zero length drops the connection at once, without an answer.
  drop.duration = std::chrono::milliseconds(0);
  drop.pathPrefix = "/api/v4/media/a1/";
  ASSERT_NE(sim_.simulator().AddFault(drop), 0u);
  HTTPLinkResourceStatePacket dropped = Asset("a1");
  // Starts as available, so that state 3 is the work of this check and not a value left from
  // before.
  dropped.SetState(0);
  dropped.ClearChanges();
  CheckLinkState(dropped);
  EXPECT_EQ(dropped.GetState(), 3) << "dropped connection";

  korvex_sim::Fault stall = drop;
  // Five seconds of silence against a stall bound of one, so the client gives up long before the
  // simulator does.
  stall.duration = std::chrono::seconds(5);
  ASSERT_NE(sim_.simulator().AddFault(stall), 0u);
  HTTPLinkResourceStatePacket stalled = Asset("a1");
  stalled.stallTimeout = 1;
  CheckLinkState(stalled);
  EXPECT_EQ(stalled.GetState(), 3) << "time-out";

  // A port that was just found free has no listener, so the connection itself is refused.
  const std::string nobody = "http://127.0.0.1:" + std::to_string(vctest::FreePort::find());
  HTTPLinkResourceStatePacket refused = AssetPacket(nobody + "/", nobody + "/api/v4/media/a1/?versions=0");
  CheckLinkState(refused);
  EXPECT_EQ(refused.GetState(), 3) << "connection refused";
  for (const HTTPLinkResourceStatePacket* packet : {&dropped, &stalled, &refused}) {
    EXPECT_FALSE(packet->HasChanged(Change::kStamp));
    EXPECT_FALSE(packet->IsUnauthenticated());
    EXPECT_FALSE(packet->IsUnauthorized());
  }
  EXPECT_EQ(sim_.RefreshRequestCount(), 0);
}

TEST_F(KorvexStateCheckTest, ChecksThatCannotBeSentLeaveTheLinkUnauthenticated) {
  HTTPLinkResourceStatePacket noURL = Asset("a1");
  // The tokens are good here; the empty URL alone is enough for state 4 and the unauthenticated
  // mark.
  noURL.stateURL.clear();
  CheckLinkState(noURL);
  EXPECT_EQ(noURL.GetState(), 4);
  EXPECT_TRUE(noURL.IsUnauthenticated());

  tokens_test::ResetTokenStore(tokens_.accessToken, "", 4000);  // old, and nothing to renew it with
  HTTPLinkResourceStatePacket noToken = Asset("a1");
  CheckLinkState(noToken);
  EXPECT_EQ(noToken.GetState(), 4);
  EXPECT_TRUE(noToken.IsUnauthenticated());
  // State 4 is shared by both marks, so the marks tell the cases apart: unauthenticated for a
  // check that had no usable token, unauthorized for a 403 from the service.
  EXPECT_FALSE(noToken.IsUnauthorized());
  EXPECT_TRUE(noToken.TokenRefreshFailed());
  // Covers both packets: neither the empty URL nor the missing token led to a request.
  EXPECT_EQ(StateRequestCount("/api/v4/media/a1/"), 0);
}

TEST_F(KorvexStateCheckTest, AStateURLOnAForeignHostIsAskedWithoutTokenAndItsRefusalRenewsNothing) {
  // Answers each connection with 401, the status that on the service's own host leads to a
  // renewal. The server records the requests, which lets the test read what was sent to it.
  ScriptedServer foreign([](ScriptedServer::Connection& connection) {
    connection.Send("HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  });
  // Even an old token is not renewed for a URL that never gets it.
  tokens_test::ResetTokenStore(tokens_.accessToken, tokens_.refreshToken, 4000);
  // The account URL names the simulator and the state URL another server. That difference is what
  // makes the host foreign.
  HTTPLinkResourceStatePacket packet = AssetPacket(sim_.HttpAccountURL(), foreign.url("/api/v4/media/a1/?versions=0"));
  CheckLinkState(packet);

  EXPECT_EQ(packet.GetState(), 4);
  EXPECT_FALSE(packet.IsUnauthenticated()) << "the panel is not asked for tokens over a foreign refusal";
  EXPECT_FALSE(packet.TokenRefreshFailed());
  EXPECT_EQ(sim_.RefreshRequestCount(), 0);
  const std::vector<std::string> requests = foreign.requests();
  // Exactly one request, so the refusal was not followed by a repeat. The ASSERT also guards the
  // index in the next lines.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].find("Authorization"), std::string::npos) << requests[0];
  // Searches the whole request text, so the token may not turn up in the URL or in another header
  // either.
  EXPECT_EQ(requests[0].find(tokens_.accessToken), std::string::npos);
}

TEST_F(KorvexStateCheckTest, TheStateTimeoutBoundsTheRequestAndItsRetryTogether) {
  // Each answer comes after 2 seconds, well within the stall bound; the
  // refused first one and the retry together pass the check's 3 seconds.
  ASSERT_TRUE(sim_.simulator().ExpireAccessToken(tokens_.accessToken));
  korvex_sim::Fault slow;
  slow.kind = korvex_sim::FaultKind::Delay;
  slow.duration = std::chrono::seconds(2);
  // Both the refused request and its repeat are delayed: 2 + 2 = 4 seconds against the 3 that
  // stateTimeout allows. With a bound counted anew for each request, both would finish and the
  // state would be 0.
  slow.times = 2;
  slow.pathPrefix = "/api/v4/media/a1/";
  ASSERT_NE(sim_.simulator().AddFault(slow), 0u);
  HTTPLinkResourceStatePacket packet = Asset("a1");
  packet.stateTimeout = 3;
  packet.logState = true;
  CheckLinkState(packet);

  EXPECT_EQ(packet.GetState(), 3) << "a time-out says nothing about the asset";
  EXPECT_FALSE(packet.HasChanged(Change::kStamp));
  EXPECT_EQ(sim_.RefreshRequestCount(), 1) << "the first answer was a refusal, so the token was renewed";
  const std::string log = vctest::TempFolder::readFile(documents_.path() / "VCHTTPState.log");
  EXPECT_NE(log.find("Return Code: Timeout was reached\n"), std::string::npos) << log;
}

// Adds workflow job "j1" with two media to the base fixture, whose set-up must run first because
// it provides the tokens and the simulator's state. The answer for the job lists more than one
// entry, so a check has to pick the one its key names.
class WorkflowStateCheckTest : public KorvexStateCheckTest {
 protected:
  void SetUp() override {
    KorvexStateCheckTest::SetUp();
    korvex_sim::WorkflowMedia media;
    media.jobId = "j1";
    media.mediaId = "m1";
    media.fileName = "plan.indd";
    media.content = "abc";
    // Written with an offset of two hours: 07:08:09+02:00 is 05:08:09Z, the moment of kMayTicks.
    // Ignoring the offset would be two hours wrong.
    media.dateModified = "2026-05-06T07:08:09+02:00";
    media.version = 3;
    ASSERT_TRUE(sim_.simulator().PutWorkflowMedia(media));
    // The struct is reused, so "m2" shares job, content and date with "m1". Name and version
    // differ, and a wrongly chosen entry shows up as "other.indd" or version 9.
    media.mediaId = "m2";
    media.fileName = "other.indd";
    media.version = 9;
    ASSERT_TRUE(sim_.simulator().PutWorkflowMedia(media));
  }
  HTTPLinkResourceStatePacket Workflow(const std::string& key) {
    // The account URL already ends with a slash, so the path is added without one.
    HTTPLinkResourceStatePacket packet = AssetPacket(sim_.HttpAccountURL(), sim_.HttpAccountURL() + "api/workflow/jobs/j1/media");
    packet.isWorkflowFile = true;
    packet.workflowKey = key;
    // Gives the packet a name and a URL from before the check, so a test can tell replaced values
    // from kept ones. The flags are cleared afterwards because these setters raise them.
    packet.SetName(WideString("old name"));
    packet.SetHighURL("http://old.test/high");
    packet.ClearChanges();
    return packet;
  }
};

TEST_F(WorkflowStateCheckTest, TheEntryOfTheKeyGivesStampNameURLTimeAndSize) {
  HTTPLinkResourceStatePacket packet = Workflow("m1");
  CheckLinkState(packet);

  EXPECT_EQ(packet.GetState(), 0);
  const std::string original = sim_.simulator().HttpBaseURL() + "/_workflow/j1/m1/plan.indd";
  EXPECT_EQ(packet.GetHighURL(), original);
  EXPECT_EQ(packet.GetName(), WideString("plan.indd"));
  EXPECT_EQ(packet.GetModificationTime().GetTime(), kMayTicks);
  // The length of "abc". Unlike an asset check, a workflow check writes the size into the packet
  // itself.
  EXPECT_EQ(packet.GetSize(), 3u);
  // Here the version takes the place that ticks and size have in an asset stamp, so the stamp
  // follows the version number.
  EXPECT_EQ(packet.GetStamp().GetSystemString(),
            "http korvex wf 3 {\"Data\":{\"Version\":\"3\",\"Name\":\"plan.indd\",\"HighURL\":\"" + original + "\"}}");
}

TEST_F(WorkflowStateCheckTest, ALaterMediaWhoseFileNameHoldsTheIdIsNotTaken) {
  korvex_sim::WorkflowMedia media;
  media.jobId = "j1";
  media.mediaId = "demo-media";
  media.fileName = "demo.indd";
  media.content = "demo";
  media.version = 4;
  ASSERT_TRUE(sim_.simulator().PutWorkflowMedia(media));
  // "demo-media" is contained both in this id and in the file name below, so the key has to match
  // a whole id. A search for the bare text could end at this entry and report version 8 instead of
  // 4.
  media.mediaId = "demo-media-copy";
  media.fileName = "copy-of-demo-media.indd";
  media.version = 8;
  ASSERT_TRUE(sim_.simulator().PutWorkflowMedia(media));

  HTTPLinkResourceStatePacket packet = Workflow("demo-media");
  CheckLinkState(packet);
  EXPECT_EQ(packet.GetState(), 0);
  EXPECT_EQ(packet.GetName(), WideString("demo.indd"));
  EXPECT_EQ(packet.GetHighURL(), sim_.simulator().HttpBaseURL() + "/_workflow/j1/demo-media/demo.indd");
  EXPECT_EQ(packet.GetStamp().GetSystemString().rfind("http korvex wf 4 ", 0), 0u)
      << packet.GetStamp().GetSystemString();
}

TEST_F(WorkflowStateCheckTest, AnAnswerWithoutTheKeyChangesOnlyStateAndMarks) {
  HTTPLinkResourceStatePacket packet = Workflow("absent");
  // Raised beforehand to show that an answered check lowers the mark even though the key was not
  // found in the answer.
  packet.SetUnauthorized(true);
  packet.ClearChanges();
  CheckLinkState(packet);
  EXPECT_EQ(packet.GetState(), 0);
  EXPECT_FALSE(packet.IsUnauthorized());
  for (Change change : {Change::kStamp, Change::kHighURL, Change::kName, Change::kModificationTime, Change::kSize}) {
    EXPECT_FALSE(packet.HasChanged(change)) << static_cast<int>(change);
  }
}

TEST_F(WorkflowStateCheckTest, TransientFailuresAreServerErrorsAndOnly404And410Missing) {
  const struct {
    int status;  // 0: the connection is dropped
    // Here 404 and 410 alike end in state 1, a 403 in 4, and the rest, the dropped connection
    // included, in 3.
    int32 state;
  } cases[] = {{429, 3}, {500, 3}, {503, 3}, {0, 3}, {404, 1}, {410, 1}, {403, 4}};
  for (const auto& c : cases) {
    // A fault is set for two requests, but a check that does not repeat uses up only one. The
    // remainder must go before the next case.
    sim_.simulator().ClearFaults();
    tokens_test::ResetTokenStore(tokens_test::StoreValues().accessToken, tokens_test::StoreValues().refreshToken);
    korvex_sim::Fault fault;
    fault.kind = c.status == 0 ? korvex_sim::FaultKind::Stall : korvex_sim::FaultKind::Status;
    fault.status = c.status;
    fault.times = 2;  // the repeat after a renewal too
    fault.pathPrefix = "/api/workflow/jobs/j1/media";
    ASSERT_NE(sim_.simulator().AddFault(fault), 0u);
    HTTPLinkResourceStatePacket packet = Workflow("m1");
    // Each case starts from an available link, so a state of 1 or 3 must come from this check.
    packet.SetState(0);
    packet.ClearChanges();
    CheckLinkState(packet);
    EXPECT_EQ(packet.GetState(), c.state) << c.status;
    EXPECT_FALSE(packet.HasChanged(Change::kStamp)) << c.status;
  }
}

TEST_F(WorkflowStateCheckTest, WithoutAnAccessTokenTheCheckIsNotSent) {
  HTTPLinkResourceStatePacket packet = Workflow("m1");
  // Empties only the packet's own token; the store still holds a good one. The check must not fall
  // back on it, so nothing is sent and the link ends up unauthenticated.
  packet.SetAccessToken("");
  packet.ClearChanges();
  CheckLinkState(packet);
  EXPECT_EQ(packet.GetState(), 4);
  EXPECT_TRUE(packet.IsUnauthenticated());
  EXPECT_EQ(StateRequestCount("/api/workflow/jobs/j1/media"), 0);
}

}  // namespace
}  // namespace statechecktest
