// Placing an http link: the new resource has no stamp, so its state is
// checked at once when its handler is made, and the content is fetched
// through what that check found.
#include <gtest/gtest.h>

#include <chrono>

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IDataBase.h"
#include "IImportProvider.h"
#include "ISelectionUtils.h"
#include "ILinkUtils.h"
#include "LinksPanel.h"
#include "StateUpdaterTest.h"
#include "UtilsBoss.h"
#include "vctest/TempFolder.h"

namespace {

class PlacingStateTest : public StateUpdaterTest {
 protected:
  // Places `uri` on the document's first page; what it placed, with the
  // test failing when nothing was.
  IImportProvider::Placed Place(const std::string& uri) {
    IImportProvider::Placed placed;
    InterfacePtr<ISelectionUtils> utilities(UtilsBoss::QueryUtils<ISelectionUtils>());
    InterfacePtr<IImportProvider> provider(utilities ? utilities->QueryImportProvider<IImportProvider>() : nullptr);
    if (!provider) {
      ADD_FAILURE() << "no import provider";
      return placed;
    }
    EXPECT_TRUE(provider->ImportURIAndReport(URI(WideString(uri)), document(), kFalse, IImportProvider::kMinimalUI, 0,
                                             0, 0, placed));
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess) << ErrorUtils::PMGetGlobalErrorString().GetUTF8String();
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return placed;
  }

  ILinkUtils::LinkStatus StatusOf(UID link) {
    InterfacePtr<ILinkUtils> utils(UtilsBoss::QueryUtils<ILinkUtils>());
    return utils->GetLinkStatus(UIDRef(document(), link));
  }

  // The journal's paths, with the query and whether the token was sent.
  struct Request {
    std::string path;
    std::string query;
    bool withToken;
    friend bool operator==(const Request&, const Request&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Request& request) {
      return out << request.path << "?" << request.query << (request.withToken ? " (token)" : "");
    }
  };
  std::vector<Request> Requests() const {
    std::vector<Request> requests;
    for (const korvex_sim::JournalEntry& entry : Journal()) {
      requests.push_back({entry.path, entry.query, entry.AuthorizationEquals("Bearer " + accessToken())});
    }
    return requests;
  }
};

TEST_F(PlacingStateTest, ALowResolutionAssetIsPlacedFromTheRenditionItsCheckNamed) {
  SetLinkPreference(0);
  const std::string uri = PutAsset("P1", "poster.tif", "the original of P1");
  simulator().ClearJournal();

  const IImportProvider::Placed placed = Place(uri);
  ASSERT_NE(placed.link, kInvalidUID);
  EXPECT_EQ(vctest::TempFolder::readFile(placed.localFile), "low:P1") << "the rendition, not the original";
  EXPECT_EQ(Requests(), (std::vector<Request>{{"/api/v4/media/P1/", "versions=0", true},
                                              {"/api/v4/media/P1/thul/P1.jpg", "", true}}));
  const UIDRef resource(document(), placed.resource);
  EXPECT_EQ(StampOf(resource).rfind("http korvex low ", 0), 0u) << StampOf(resource);
  EXPECT_NE(StampOf(resource).find("\"LowURL\":\"" + simulator().HttpBaseURL() + "/api/v4/media/P1/thul/P1.jpg\""),
            std::string::npos)
      << StampOf(resource);
  EXPECT_EQ(InfoOf(resource)->GetRenditionURL(), simulator().HttpBaseURL() + "/api/v4/media/P1/thul/P1.jpg");
  EXPECT_EQ(ResourceOf(resource)->GetState(), ILinkResource::kAvailable);
  EXPECT_EQ(StatusOf(placed.link), ILinkUtils::kLinkNormal) << "the link holds the stamp its content came with";
  EXPECT_TRUE(Jobs().empty());
}

TEST_F(PlacingStateTest, AWorkflowFileIsPlacedFromTheOriginalItsCheckNamed) {
  korvex_sim::WorkflowMedia media;
  media.jobId = "J1";
  media.mediaId = "M1";
  media.fileName = "report.pdf";
  media.content = "the report";
  media.version = 3;
  ASSERT_TRUE(simulator().PutWorkflowMedia(media));
  simulator().ClearJournal();

  // A workflow link of the service (its domain marker in the URL): its
  // content comes from the original the job's media list names.
  const IImportProvider::Placed placed =
      Place(simulator().HttpBaseURL() + "/korvex.com/workflow/asset/J1/M1/report.pdf");
  ASSERT_NE(placed.link, kInvalidUID);
  EXPECT_EQ(vctest::TempFolder::readFile(placed.localFile), "the report");
  EXPECT_EQ(Requests(), (std::vector<Request>{{"/api/workflow/jobs/J1/media", "", true},
                                              {"/_workflow/J1/M1/report.pdf", "", false}}));
  const UIDRef resource(document(), placed.resource);
  EXPECT_EQ(StampOf(resource).rfind("http korvex wf 3 ", 0), 0u) << StampOf(resource);
  EXPECT_EQ(InfoOf(resource)->GetRenditionURL(), simulator().HttpBaseURL() + "/_workflow/J1/M1/report.pdf");
  EXPECT_EQ(StatusOf(placed.link), ILinkUtils::kLinkNormal);
}

// Undo that takes a placing away takes the resource's handler and state
// updater with it: a check queued for the resource is cancelled, and none
// reaches the document afterwards. Redo brings the resource back with new
// ones, so it checks and shows its content again.
TEST_F(PlacingStateTest, UndoOfAPlacingCancelsItsResourcesQueuedCheck) {
  SetLinkPreference(0);
  const std::string uri = PutAsset("P2", "poster.tif", "the original of P2");
  const IImportProvider::Placed placed = Place(uri);
  ASSERT_NE(placed.link, kInvalidUID);
  const UIDRef resource(document(), placed.resource);
  const std::string stamp = StampOf(resource);
  // The check's answer waits, so its job is still there at the undo.
  DelayStateRequests("P2", std::chrono::milliseconds(1500));
  {
    const ShiftedClock later(std::chrono::hours(1));
    ASSERT_EQ(UpdaterOf(resource)->UpdateResourceStateAsync(resource), kSuccess);
  }
  ASSERT_EQ(Jobs(resource).size(), 1u);

  ASSERT_EQ(CmdUtils::UndoLast(document()), kSuccess);
  EXPECT_FALSE(document()->IsValidUID(placed.resource));
  EXPECT_TRUE(Jobs(resource).empty()) << "the resource's check went with it";
  session().RunUntilIdle();

  ASSERT_EQ(CmdUtils::RedoLast(document()), kSuccess);
  ASSERT_TRUE(document()->IsValidUID(placed.resource));
  EXPECT_EQ(StampOf(resource), stamp);
  // The first use makes and initialises its new handler.
  EXPECT_EQ(StatusOf(placed.link), ILinkUtils::kLinkNormal);
  EXPECT_EQ(InfoOf(resource)->GetRenditionURL(), simulator().HttpBaseURL() + "/api/v4/media/P2/thul/P2.jpg")
      << "the resource information was read again";
}

// The rendition's size is not the asset's: with no size in the service's
// answers, the stamp keeps the size it holds, and the placed link stays up
// to date through its later checks.
TEST_F(PlacingStateTest, ALowResolutionAssetWhoseAnswersNameNoSizeStaysUpToDate) {
  SetLinkPreference(0);
  const std::string uri = PutAsset("P2", "poster.tif", "the original of P2, longer than its rendition");
  ASSERT_TRUE(simulator().ChangeAsset("P2", [](korvex_sim::Asset& asset) { asset.reportsFileSize = false; }));
  const IImportProvider::Placed placed = Place(uri);
  ASSERT_NE(placed.link, kInvalidUID);
  const UIDRef resource(document(), placed.resource);
  const std::string stamp = StampOf(resource);
  ASSERT_EQ(StatusOf(placed.link), ILinkUtils::kLinkNormal) << stamp;
  ASSERT_NE(ResourceOf(resource)->GetSize(), 0u) << "the resource holds the rendition's size";

  for (int check = 0; check < 2; ++check) {
    ASSERT_EQ(UpdaterOf(resource)->UpdateResourceStateSync(resource, kTrue), kSuccess);
    EXPECT_EQ(StampOf(resource), stamp);
    EXPECT_EQ(StatusOf(placed.link), ILinkUtils::kLinkNormal) << StampOf(resource);
  }
}

// The service lists a later media whose file name holds the placed media's
// id: the link is placed from its own file, not from that one.
TEST_F(PlacingStateTest, AWorkflowFileIsPlacedFromItsOwnEntryNotFromALaterLookalike) {
  korvex_sim::WorkflowMedia media;
  media.jobId = "J2";
  media.mediaId = "demo-media";
  media.fileName = "demo.pdf";
  media.content = "the demo";
  media.version = 2;
  ASSERT_TRUE(simulator().PutWorkflowMedia(media));
  media.mediaId = "demo-media-copy";
  media.fileName = "copy-of-demo-media.pdf";
  media.content = "the copy";
  media.version = 5;
  ASSERT_TRUE(simulator().PutWorkflowMedia(media));

  const IImportProvider::Placed placed =
      Place(simulator().HttpBaseURL() + "/korvex.com/workflow/asset/J2/demo-media/demo.pdf");
  ASSERT_NE(placed.link, kInvalidUID);
  EXPECT_EQ(vctest::TempFolder::readFile(placed.localFile), "the demo");
  const UIDRef resource(document(), placed.resource);
  EXPECT_EQ(StampOf(resource).rfind("http korvex wf 2 ", 0), 0u) << StampOf(resource);
  EXPECT_EQ(InfoOf(resource)->GetRenditionURL(), simulator().HttpBaseURL() + "/_workflow/J2/demo-media/demo.pdf");
}

// A placed asset the service starts refusing with 403: its Korvex cell says
// "no access" (2102), and the resolution again once access is back.
TEST_F(PlacingStateTest, AnAssetThatStartsAnswering403ShowsNoAccessInItsKorvexCell) {
  SetLinkPreference(0);
  const IImportProvider::Placed placed = Place(PutAsset("P3", "poster.tif", "the original of P3"));
  ASSERT_NE(placed.link, kInvalidUID);
  const UIDRef resource(document(), placed.resource);
  const vchost::LinksPanel panel(document());
  const int32 column = panel.FindColumn("kLinkInfoKorvex");
  ASSERT_GE(column, 0);
  const int32 lowResolution = panel.Cell(placed.link, placed.resource, column).status;
  ASSERT_EQ(lowResolution, 2104);

  korvex_sim::Fault refusal;
  refusal.kind = korvex_sim::FaultKind::Status;
  refusal.status = 403;
  refusal.pathPrefix = "/api/v4/media/P3/";
  ASSERT_NE(simulator().AddFault(refusal), 0u);
  ASSERT_EQ(UpdaterOf(resource)->UpdateResourceStateSync(resource, kTrue), kSuccess);
  EXPECT_EQ(panel.Cell(placed.link, placed.resource, column).status, 2102);
  ASSERT_EQ(UpdaterOf(resource)->UpdateResourceStateSync(resource, kTrue), kSuccess);
  EXPECT_EQ(panel.Cell(placed.link, placed.resource, column).status, lowResolution);
}

}  // namespace
