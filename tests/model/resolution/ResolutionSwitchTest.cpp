// The two resolution switch commands and the facade's switch operations,
// through the real plug-ins in the host with the Korvex simulator.
#include "ResolutionSwitchTest.h"

#include <gtest/gtest.h>

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IKorvexFacade.h"
#include "ILinkResource.h"
#include "IResolutionRecord.h"
#include "StringUtils.h"
#include "UtilsBoss.h"
#include "VarnelConnectorID.h"
#include "vctest/TempFolder.h"

namespace {

// Places asset links in a document, switches their resources to high or low resolution, through
// the facade or by processing the switch command, and then compares the resource, its stamp, its
// link, the undo history and the simulator's journal with what should follow. Each test places its
// own assets under its own ids, because requests are looked up by the id in their path. Where
// requests are counted, the journal is cleared after placing, so that only the switch shows in it.
// A link update is seen by the link's stamp: the helpers leave a mark there, which only an update
// replaces.
constexpr int32 kLow = ILinkResourceInfo::kResolutionLow;
constexpr int32 kHigh = ILinkResourceInfo::kResolutionHigh;

TEST_F(ResolutionSwitchTest, OneLowAssetGoesToHighWithItsLinkUpdatedFromTheOriginal) {
  const PlacedAsset asset = PlaceLowAsset("H1", "the original of H1");
  ASSERT_EQ(ResolutionOf(asset.resource), kLow);
  // Both baselines are taken after placing, so the request counts and the undo step below belong
  // to the switch alone.
  simulator().ClearJournal();
  const int32 stepsBefore = CmdUtils::UndoStepCount(document());

  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  ASSERT_TRUE(facade);
  EXPECT_EQ(facade->SwitchToHighRes(asset.resource, true), kSuccess);

  EXPECT_EQ(ResolutionOf(asset.resource), kHigh);
  ASSERT_EQ(Requests("/api/v4/media/H1/download/").size(), 1u);
  // The token goes with the request for the download URL only; the request for the file itself
  // must carry no authorization.
  EXPECT_TRUE(Requests("/api/v4/media/H1/download/")[0].AuthorizationEquals("Bearer " + accessToken()));
  ASSERT_EQ(Requests("/_files/H1").size(), 1u) << "fetched once: the link update took it from the cache";
  EXPECT_FALSE(Requests("/_files/H1")[0].hasAuthorization);
  EXPECT_TRUE(Updated(asset.link)) << "the link was updated";
  InterfacePtr<ILinkResource> resource(asset.resource, UseDefaultIID());
  EXPECT_EQ(resource->GetSize(), std::string("the original of H1").size()) << "its content is the original";
  const IDFile file = EnsureLocal(asset.resource);
  EXPECT_EQ(vctest::TempFolder::readFile(file.GetPath()), "the original of H1");
  // The name of the local file holds both the resolution and the asset's id, so the high file of
  // an asset has a different path from its low one.
  EXPECT_NE(file.GetFileName().find("-high-H1-"), std::string::npos) << file.GetFileName();
  EXPECT_EQ(CmdUtils::UndoStepCount(document()), stepsBefore + 1) << "one undo step";

  // This command is never processed. Its name comes from the item list alone, so it can be read as
  // soon as the list is set.
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kSwitchLinkToHighResCmdBoss));
  ASSERT_TRUE(command);
  command->SetItemList(UIDList(asset.resource));
  EXPECT_EQ(command->GetName().GetUTF8String(), "Switch Link to High Resolution");
}

TEST_F(ResolutionSwitchTest, SwitchedLinksAreUpToDateAtTheNewResolution) {
  // The service accepts the connector's refresh grants.
  simulator().SetOAuthClient("switch-client", "switch-secret");
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  ASSERT_TRUE(facade);
  // The ID and secret must be the pair given to the simulator above, or the case with the expired
  // token could not renew it.
  ASSERT_EQ(facade->SetClientID(WideString("switch-client")), kSuccess);
  ASSERT_EQ(facade->SetClientSecret(WideString("switch-secret")), kSuccess);
  // Each case runs one or more switches in order on a fresh low asset; resolution and stampWord
  // describe the state after the last of them.
  const struct {
    const char* name;
    std::vector<ClassID> switches;
    bool changedOnTheService;  // the original changed after the link's last check
    bool accessTokenExpired;
    int32 resolution;
    const char* stampWord;
  } cases[] = {
      {"to high", {kSwitchLinkToHighResCmdBoss}, false, false, kHigh, "high"},
      {"to high, the asset changed since its last check", {kSwitchLinkToHighResCmdBoss}, true, false, kHigh, "high"},
      {"to high, the access token expired", {kSwitchLinkToHighResCmdBoss}, false, true, kHigh, "high"},
      {"to high and back again at once", {kSwitchLinkToHighResCmdBoss, kSwitchLinkToLowResCmdBoss}, false, false, kLow,
       "low"},
  };
  // Gives the cases the ids N1 to N4, so that no case finds the other's files in the cache or its
  // requests in the journal.
  int number = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string id = Numbered("N", ++number);
    const PlacedAsset asset = PlaceLowAsset(id, "original of " + id);
    // As in a later session, which has not checked the resource yet.
    InfoOf(asset.resource)->ReadFromResource();
    // Follows what the service holds: if the asset changes after placing, the switch has to bring
    // the longer, changed text and not the one known when the link was placed.
    std::string original = "original of " + id;
    if (test.changedOnTheService) {
      original = "a longer, changed original of " + id;
      PutAsset(id, id + ".tif", original);
    }
    std::string token;
    facade->GetAccessToken(token);
    if (test.accessTokenExpired) {
      // The token expires at the simulator only and the facade is not told. The switch therefore
      // starts with a token that the service no longer accepts, and still has to succeed.
      ASSERT_TRUE(simulator().ExpireAccessToken(token));
    }
    simulator().ClearJournal();

    // The idle tasks are not run between two switches, so in the last case the low switch starts
    // while work left by the high switch may still be waiting.
    for (ClassID command : test.switches) EXPECT_EQ(Switch(command, UIDList(asset.resource)), kSuccess);
    // Whatever the switches left to run in the background has run.
    session().RunUntilIdle();

    EXPECT_EQ(ResolutionOf(asset.resource), test.resolution);
    EXPECT_EQ(StatusOf(asset.link), ILinkUtils::kLinkNormal) << "the link shows the resource as it is";
    std::string stamp;
    StringUtils::ConvertWideStringToUTF8(InterfacePtr<ILinkResource>(asset.resource, UseDefaultIID())->GetStamp(), stamp);
    // With 0 as the start position rfind can match only at the beginning, so this tests for a
    // prefix. For the first case the stamp must begin with "http korvex high "; the space at the
    // end makes sure that the whole word is compared.
    EXPECT_EQ(stamp.rfind("http korvex " + std::string(test.stampWord) + " ", 0), 0u)
        << "a later session reads the resolution from the stamp: " << stamp;
    EXPECT_EQ(Requests("/_files/" + id).size(), 1u) << "the original, once";
    // Only a resource that ends at high has the original as its local file. After going back to
    // low the original has still been fetched once, by the first switch.
    if (test.resolution == kHigh) {
      EXPECT_EQ(vctest::TempFolder::readFile(EnsureLocal(asset.resource).GetPath()), original);
    }
  }
}

TEST_F(ResolutionSwitchTest, ThreeResourcesWithAWebLinkAmongThem) {
  const PlacedAsset first = PlaceLowAsset("T1");
  nginx().writeDocument("web.jpg", "web content");
  const UIDRef web = Resource(nginx().url() + "/web.jpg", "http web 1 11");
  const PlacedAsset second = PlaceLowAsset("T2");
  // The web link stands between the two assets, so a switch that stopped at it instead of passing
  // over it would leave the second asset at low.
  const UIDList list = ListOf({first.resource, web, second.resource});
  const WideString webStampBefore = InterfacePtr<ILinkResource>(web, UseDefaultIID())->GetStamp();
  // The whole log is compared, so a single request to the web server during the switch, of
  // whatever kind, makes the test fail.
  const std::string accessLogBefore = nginx().accessLog();

  InterfacePtr<ICommand> command;
  EXPECT_EQ(Switch(kSwitchLinkToHighResCmdBoss, list, &command), kSuccess);
  EXPECT_EQ(command->GetName().GetUTF8String(), "Switch Links to High Resolution");
  EXPECT_EQ(ResolutionOf(first.resource), kHigh);
  EXPECT_EQ(ResolutionOf(second.resource), kHigh);
  EXPECT_EQ(nginx().accessLog(), accessLogBefore) << "the web link is skipped: nothing fetched";
  EXPECT_EQ(InterfacePtr<ILinkResource>(web, UseDefaultIID())->GetStamp(), webStampBefore);
  InterfacePtr<IResolutionSwitchReport> report(command, UseDefaultIID());
  ASSERT_TRUE(report);
  // The vectors are compared element by element: the report keeps the order of the item list and
  // leaves out the web resource.
  EXPECT_EQ(UIDsOf(report->GetSwitched()), (std::vector<UID>{first.resource.GetUID(), second.resource.GetUID()}));
  // A skipped resource is no failure; it appears in neither list of the report.
  EXPECT_TRUE(report->GetFailed().IsEmpty());

  // The name keys of the low switch.
  InterfacePtr<ICommand> low(CmdUtils::CreateCommand(kSwitchLinkToLowResCmdBoss));
  low->SetItemList(list);
  EXPECT_EQ(low->GetName().GetUTF8String(), "Switch Links to Low Resolution");
  // The name depends on the number of items, not on what would be switched: the web link alone,
  // which is no asset, still gives the singular.
  low->SetItemList(UIDList(web));
  EXPECT_EQ(low->GetName().GetUTF8String(), "Switch Link to Low Resolution");
}

TEST_F(ResolutionSwitchTest, NamedByTheSingularKeyForOneItemAndByThePluralForTwoOrMore) {
  const PlacedAsset first = PlaceLowAsset("W1");
  const PlacedAsset second = PlaceLowAsset("W2");
  const PlacedAsset third = PlaceLowAsset("W3");
  // The change from singular to plural lies between one item and two; three items show that the
  // plural stays.
  const struct {
    ClassID command;
    UIDList items;
    const char* name;
  } cases[] = {
      {kSwitchLinkToHighResCmdBoss, UIDList(first.resource), "Switch Link to High Resolution"},
      {kSwitchLinkToHighResCmdBoss, ListOf({first.resource, second.resource}), "Switch Links to High Resolution"},
      {kSwitchLinkToHighResCmdBoss, ListOf({first.resource, second.resource, third.resource}),
       "Switch Links to High Resolution"},
      {kSwitchLinkToLowResCmdBoss, UIDList(first.resource), "Switch Link to Low Resolution"},
      {kSwitchLinkToLowResCmdBoss, ListOf({first.resource, second.resource}), "Switch Links to Low Resolution"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name + std::string(", items: ") + std::to_string(test.items.Length()));
    // The command is created and named but not processed, so the same resources can serve in each
    // case and are still at low for the switch at the end.
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(test.command));
    ASSERT_TRUE(command);
    command->SetItemList(test.items);
    EXPECT_EQ(command->GetName().GetUTF8String(), test.name);
  }
  // The undo step of a switch of two carries the plural name.
  ASSERT_EQ(Switch(kSwitchLinkToHighResCmdBoss, ListOf({first.resource, second.resource})), kSuccess);
  EXPECT_EQ(CmdUtils::UndoStepName(document()), "Switch Links to High Resolution");
}

TEST_F(ResolutionSwitchTest, AResourceListedTwiceIsSwitchedFetchedAndReportedOnce) {
  const PlacedAsset asset = PlaceLowAsset("L1", "original of L1");
  simulator().ClearJournal();

  InterfacePtr<ICommand> command;
  EXPECT_EQ(Switch(kSwitchLinkToHighResCmdBoss, ListOf({asset.resource, asset.resource}), &command), kSuccess);
  EXPECT_EQ(ResolutionOf(asset.resource), kHigh);
  EXPECT_TRUE(Updated(asset.link));
  EXPECT_EQ(Requests("/api/v4/media/L1/download/").size(), 1u) << "one download URL";
  EXPECT_EQ(Requests("/_files/L1").size(), 1u) << "one fetch of the original";
  std::vector<korvex_sim::JournalEntry> checks = Requests("/api/v4/media/L1");
  // Requests matches by the beginning of the path, so "/api/v4/media/L1" also brings in
  // "/api/v4/media/L1/download/". Keeping only the entries with the query "versions=0" leaves the
  // state checks.
  std::erase_if(checks, [](const korvex_sim::JournalEntry& entry) { return entry.query != "versions=0"; });
  EXPECT_EQ(checks.size(), 1u) << "one state check";
  InterfacePtr<IResolutionSwitchReport> report(command, UseDefaultIID());
  ASSERT_TRUE(report);
  EXPECT_EQ(UIDsOf(report->GetSwitched()), (std::vector<UID>{asset.resource.GetUID()}));
  // Switched and fetched resources are reported in separate lists, and the second mention of the
  // resource must show in neither.
  EXPECT_EQ(UIDsOf(report->GetFetched()), (std::vector<UID>{asset.resource.GetUID()}));
  EXPECT_TRUE(report->GetFailed().IsEmpty());
}

TEST_F(ResolutionSwitchTest, AfterAFailedFetchTheStampNamesTheResolutionKeptAndTheLinkIsUpToDate) {
  // Each asset is placed at the resolution opposite to the target, so the resolution kept differs
  // from the one asked for and a wrong stamp cannot pass unnoticed.
  const struct {
    const char* name;
    bool placedLow;
    ClassID command;
    const char* refusedPath;  // after "/api/v4/media/ID" or "/_files/ID"
    bool refusedFile;
    int32 kept;
    const char* stampWord;
  } cases[] = {
      {"to high, the original refused", true, kSwitchLinkToHighResCmdBoss, "", true, kLow, "low"},
      {"to low, the rendition refused", false, kSwitchLinkToLowResCmdBoss, "/thul/", false, kHigh, "high"},
  };
  int number = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string id = Numbered("G", ++number);
    const PlacedAsset asset = test.placedLow ? PlaceLowAsset(id) : PlaceHighAsset(id);
    InterfacePtr<ILinkResource> resource(asset.resource, UseDefaultIID());
    // The link is up to date with its resource, as after placing.
    LinkOf(asset.link)->SetResourceStamp(resource->GetStamp());
    // The mark left by placing would make the link look out of date from the start, so the stamp
    // set above has to count as current before the failure is tried.
    ASSERT_EQ(StatusOf(asset.link), ILinkUtils::kLinkNormal);
    korvex_sim::Fault refusal;
    // Gives "/_files/G1" in the first case and "/api/v4/media/G2/thul/" in the second. Only the
    // content is refused; a state check, which has a shorter path, is still answered.
    refusal.pathPrefix = (test.refusedFile ? "/_files/" : "/api/v4/media/") + id + test.refusedPath;
    refusal.status = 500;
    // With -1 the refusal holds for every matching request, so trying again cannot bring the
    // content after all.
    refusal.times = -1;
    simulator().AddFault(refusal);

    InterfacePtr<ICommand> command;
    // A fetch that fails does not fail the command. The caller learns of it from the report's list
    // of failed resources, checked below.
    EXPECT_EQ(Switch(test.command, UIDList(asset.resource), &command), kSuccess);
    session().RunUntilIdle();

    EXPECT_EQ(ResolutionOf(asset.resource), test.kept);
    std::string stamp;
    StringUtils::ConvertWideStringToUTF8(resource->GetStamp(), stamp);
    EXPECT_EQ(stamp.rfind("http korvex " + std::string(test.stampWord) + " ", 0), 0u)
        << "the stamp names the resolution kept: " << stamp;
    EXPECT_EQ(StatusOf(asset.link), ILinkUtils::kLinkNormal) << "the link is up to date with it";
    InterfacePtr<IResolutionSwitchReport> report(command, UseDefaultIID());
    ASSERT_TRUE(report);
    EXPECT_EQ(UIDsOf(report->GetFailed()), (std::vector<UID>{asset.resource.GetUID()}));
    simulator().ClearFaults();
  }
}

TEST_F(ResolutionSwitchTest, ToLowAnUndecidedResourceGoesToLowOrOnAFailedUpdateToHigh) {
  // A resource with a decided resolution keeps it when the fetch fails. An undecided one has none
  // to keep, so it ends at high when no rendition arrives.
  const struct {
    const char* name;
    bool renditionRefused;
    int32 expected;
    int32 autoUpdate;  // 0: the link was updated, 1: it was not
  } cases[] = {
      {"the rendition arrives", false, kLow, 0},
      {"the rendition is refused", true, kHigh, 1},
  };
  int number = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string id = Numbered("U", ++number);
    const PlacedAsset asset = PlaceHighAsset(id);
    // Placed at high and then set to undecided by hand, so neither target counts as already
    // reached and the switch has to do its work.
    InfoOf(asset.resource)->SetResolution(ILinkResourceInfo::kResolutionUndecided);
    simulator().ClearFaults();
    if (test.renditionRefused) {
      korvex_sim::Fault fault;
      fault.pathPrefix = "/api/v4/media/" + id + "/thul/";
      fault.status = 404;
      simulator().AddFault(fault);
    }
    simulator().ClearJournal();
    InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
    EXPECT_EQ(facade->SwitchToLowRes(asset.resource, false), kSuccess) << "a failed update is no failure of the command";
    EXPECT_EQ(ResolutionOf(asset.resource), test.expected);
    // The value 0 stands for an updated link, so the right side is true when the rendition arrives
    // (0 == 0) and false when it is refused (1 == 0).
    EXPECT_EQ(Updated(asset.link), test.autoUpdate == 0);
    const std::vector<korvex_sim::JournalEntry> renditions = Requests("/api/v4/media/" + id + "/thul/");
    // A refused request is in the journal too, so the count is one in both cases: a refusal is not
    // followed by a second try.
    ASSERT_EQ(renditions.size(), 1u) << "one attempt";
    EXPECT_TRUE(renditions[0].AuthorizationEquals("Bearer " + accessToken()));
  }
}

TEST_F(ResolutionSwitchTest, AResourceAlreadyAtTheTargetIsLeftAlone) {
  const PlacedAsset high = PlaceHighAsset("S1");
  const PlacedAsset low = PlaceLowAsset("S2");
  const struct {
    const char* name;
    ClassID command;
    UIDRef resource;
    int32 resolution;
  } cases[] = {
      {"high on a high", kSwitchLinkToHighResCmdBoss, high.resource, kHigh},
      {"low on a low", kSwitchLinkToLowResCmdBoss, low.resource, kLow},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    simulator().ClearJournal();
    const int32 steps = CmdUtils::UndoStepCount(document());
    EXPECT_EQ(Switch(test.command, UIDList(test.resource)), kSuccess);
    EXPECT_EQ(ResolutionOf(test.resource), test.resolution);
    // The whole journal must be empty, which rules out the state check as well as a fetch: the
    // resolution is compared before the service is asked.
    EXPECT_TRUE(Journal().empty()) << "nothing fetched";
    EXPECT_EQ(CmdUtils::UndoStepCount(document()), steps) << "nothing changed";
  }
  // The marks are looked at after both cases, so neither switch may have touched either link.
  EXPECT_FALSE(Updated(high.link)) << "no link updated";
  EXPECT_FALSE(Updated(low.link));
}

TEST_F(ResolutionSwitchTest, AUIDThatNamesNoResourceFailsTheSwitchAndChangesNothing) {
  const PlacedAsset before = PlaceLowAsset("D1");
  // The resource is created without a link, because only an unused one can be deleted. That leaves
  // a UID which once was valid in this document but names nothing now.
  const UIDRef gone = Resource(PutAsset("D2", "D2.tif", "x"));
  ASSERT_EQ(Manager()->DeleteResourceIfUnused(gone.GetUID()), kSuccess);
  const PlacedAsset after = PlaceLowAsset("D3");
  const WideString stampBefore = InterfacePtr<ILinkResource>(before.resource, UseDefaultIID())->GetStamp();
  const int32 steps = CmdUtils::UndoStepCount(document());
  simulator().ClearJournal();

  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  // The bad UID stands between two good ones, so the test sees both an entry handled before it and
  // one that would come after it.
  EXPECT_EQ(facade->SwitchToHighRes(ListOf({before.resource, gone, after.resource}), true), kFailure);
  EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kFailure) << "left for the caller";
  // The facade leaves the global error set, unlike the Switch helper, which clears it. It has to
  // be reset here, since a command that finds an error already set fails.
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
  // The failed command is rolled back as a whole: the entry before the bad
  // UID keeps its resolution, as its stamp and its link do.
  EXPECT_EQ(ResolutionOf(before.resource), kLow) << "the entry before is not left switched";
  EXPECT_EQ(InterfacePtr<ILinkResource>(before.resource, UseDefaultIID())->GetStamp(), stampBefore);
  EXPECT_FALSE(Updated(before.link));
  EXPECT_EQ(ResolutionOf(after.resource), kLow) << "the entry after is untouched";
  // Not even the state check for the first, valid entry was sent, so the bad UID is found before
  // the service is asked about any of them.
  EXPECT_TRUE(Journal().empty()) << "nothing checked or fetched for a switch that fails";
  EXPECT_EQ(CmdUtils::UndoStepCount(document()), steps) << "no undo step";

  // A command without an item list fails the same way; so does one that
  // finds an error already set, which it leaves as it is.
  EXPECT_EQ(Switch(kSwitchLinkToLowResCmdBoss, UIDList()), kFailure);
  ErrorUtils::PMSetGlobalErrorCode(kFailure);
  // The resource is a good one at low, so this failure can come only from the error set just
  // before.
  EXPECT_EQ(facade->SwitchToHighRes(after.resource, true), kFailure);
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
  EXPECT_EQ(ResolutionOf(after.resource), kLow);
}

TEST_F(ResolutionSwitchTest, AWorkflowFileOnTheServicesDomainIsSkippedByHighAndSwitchedByLow) {
  // A workflow URL that also carries the service's domain marker.
  const std::string uri = simulator().HttpBaseURL() + "/korvex.com/workflow/asset/J1/W1/report.pdf";
  const UIDRef resource = Resource(uri, "http korvex wf 3 {\"Data\":{\"Version\":\"3\",\"Name\":\"report.pdf\",\"HighURL\":\"" +
                                            simulator().HttpBaseURL() + "/_workflow/J1/W1/report.pdf\"}}");
  InterfacePtr<ILinkResourceInfo> info = InfoOf(resource);
  // The test needs a resource that is both an asset and a workflow file. If one of the two did not
  // hold, the switches below would be testing an ordinary resource.
  ASSERT_TRUE(info->IsKorvexAsset());
  ASSERT_TRUE(info->IsWorkflowFile());
  ASSERT_EQ(info->GetResolution(), kHigh);
  simulator().ClearJournal();

  EXPECT_EQ(Switch(kSwitchLinkToHighResCmdBoss, UIDList(resource)), kSuccess);
  EXPECT_EQ(info->GetResolution(), kHigh);
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(Switch(kSwitchLinkToLowResCmdBoss, UIDList(resource)), kSuccess);
  // The same interface pointer is read before and after the switches; it shows the resource's
  // present resolution, so it need not be queried again.
  EXPECT_EQ(info->GetResolution(), kLow);
}

TEST_F(ResolutionSwitchTest, UndoGivesBackTheEarlierResolutionAndFileFromTheCacheAndRedoTheNewOnes) {
  const PlacedAsset asset = PlaceLowAsset("R1", "original of R1");
  // Makes the low file local before the switch, so that its path is known and undo has a file in
  // the cache to go back to.
  const IDFile lowFile = EnsureLocal(asset.resource);
  ASSERT_EQ(vctest::TempFolder::readFile(lowFile.GetPath()), "low:R1");
  InterfacePtr<ILinkResource> resource(asset.resource, UseDefaultIID());
  const uint64 lowSize = resource->GetSize();
  ASSERT_EQ(Switch(kSwitchLinkToHighResCmdBoss, UIDList(asset.resource)), kSuccess);
  ASSERT_EQ(ResolutionOf(asset.resource), kHigh);
  const IDFile highFile = EnsureLocal(asset.resource);
  ASSERT_EQ(vctest::TempFolder::readFile(highFile.GetPath()), "original of R1");
  // Both files are local by now, so a content request in the journal from here on means that the
  // cache was not used.
  simulator().ClearJournal();

  ASSERT_EQ(CmdUtils::UndoLast(document()), kSuccess);
  EXPECT_EQ(ResolutionOf(asset.resource), kLow);
  // The resolution can be read from the resource's info and from its record. Undo has to bring
  // back both, or they would contradict each other.
  InterfacePtr<IResolutionRecord> record(asset.resource, UseDefaultIID());
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetResolution(), kLow);
  EXPECT_FALSE(Updated(asset.link)) << "the link as it was";
  EXPECT_EQ(resource->GetSize(), lowSize);
  // Comparing the paths shows that it is the very same cached file, not a new copy with equal
  // content.
  EXPECT_EQ(EnsureLocal(asset.resource).GetPath(), lowFile.GetPath()) << "the earlier file, from the cache";

  ASSERT_EQ(CmdUtils::RedoLast(document()), kSuccess);
  EXPECT_EQ(ResolutionOf(asset.resource), kHigh);
  EXPECT_TRUE(Updated(asset.link));
  EXPECT_EQ(EnsureLocal(asset.resource).GetPath(), highFile.GetPath());
  // Only content requests are ruled out; state checks are left out of this list and may occur.
  EXPECT_TRUE(ContentRequests().empty()) << "undo and redo downloaded nothing: " << ContentRequests().size()
                                         << " requests";

  // A later switch back down and its undo: the record follows each step.
  ASSERT_EQ(Switch(kSwitchLinkToLowResCmdBoss, UIDList(asset.resource)), kSuccess);
  EXPECT_EQ(ResolutionOf(asset.resource), kLow);
  ASSERT_EQ(CmdUtils::UndoLast(document()), kSuccess);
  EXPECT_EQ(ResolutionOf(asset.resource), kHigh);
  // The journal has not been cleared since both files became local, so this covers the undo, the
  // redo, the later switch to low and its undo.
  EXPECT_TRUE(ContentRequests().empty());
}

}  // namespace
