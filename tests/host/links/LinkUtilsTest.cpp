// The host's link utilities with the product's HTTP link resources: state
// requests for resources without a state updater, a link's status,
// relinking and updating as undoable commands.
#include <gtest/gtest.h>

#include "CmdUtils.h"
#include "IDataBase.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkUtils.h"
#include "LinkHandlerHostTest.h"
#include "UtilsBoss.h"
#include "vctest/TempFolder.h"

namespace {

// The tests use real HTTP resources, served by a local nginx and a simulator of the asset service.
// A resource holds the state and stamp of its last check, and a link holds the stamp of the
// content it took. The tests of status and updating make a link first and then change the
// resource's stamp, so that the two differ and the utilities have something to report or to bring
// together.
class LinkUtilsTest : public LinkHandlerHostTest {
 protected:
  void SetUp() override {
    LinkHandlerHostTest::SetUp();
    utils_.reset(UtilsBoss::QueryUtils<ILinkUtils>());
    ASSERT_TRUE(utils_);
  }
  void TearDown() override {
    utils_.reset();
    LinkHandlerHostTest::TearDown();
  }
  // The link manager is an interface on the document's root object and is queried anew for each
  // call, so no pointer to it is left over when the base class tears down.
  InterfacePtr<ILinkManager> Manager() {
    return InterfacePtr<ILinkManager>(document(), document()->GetRootUID(), UseDefaultIID());
  }
  // The new link copies the stamp the resource has at this moment, so a test sets the first stamp
  // before this call and the differing one after it.
  UIDRef LinkTo(const UIDRef& resource) { return UIDRef(document(), Manager()->CreateLink(resource.GetUID())); }
  InterfacePtr<ILink> LinkOf(const UIDRef& link) { return InterfacePtr<ILink>(link, UseDefaultIID()); }
  InterfacePtr<ILinkResource> ResourceOf(const UIDRef& resource) {
    return InterfacePtr<ILinkResource>(resource, UseDefaultIID());
  }

  InterfacePtr<ILinkUtils> utils_;
};

// These are the fields that count when stamps are compared; the last one is the size, which a case
// below raises from 2048 to 2049.
const char kAssetStamp[] = "http korvex high 133000000000000000 2048";
// The leading space separates the metadata from the fields before it, so the two constants can
// simply be joined into one stamp.
const char kMetadata[] = " {\"Data\":{\"LowURL\":\"http://h/low.jpg\",\"HighExt\":\"jpg\"}}";

TEST_F(LinkUtilsTest, AStateRequestWithoutAnUpdaterIsAcceptedAndChangesNothing) {
  // No factory serves these schemes, so the resources have no updater.
  const UIDRef empty = Resource("ftp://127.0.0.1/a.jpg");
  const UIDRef stamped = Resource("ftp://127.0.0.1/b.jpg", "http web 1 2");
  UIDList both(document());
  both.Append(empty.GetUID());
  both.Append(stamped.GetUID());
  // The list holds one resource with an empty stamp and one with a stamp, so neither the immediate
  // nor the queued path may fail or write anything when there is no updater.
  EXPECT_EQ(utils_->UpdateResourceStates(both, kTrue), kSuccess);
  EXPECT_TRUE(ResourceOf(empty)->GetStamp().IsEmpty());
  EXPECT_EQ(ResourceOf(stamped)->GetStamp(), WideString("http web 1 2"));
  EXPECT_EQ(ResourceOf(empty)->GetState(), ILinkResource::kAvailable);

  UIDList notAResource(document());
  notAResource.Append(document()->GetRootUID());
  // Acceptance is for resources only: the root object is a valid UID of another kind and makes the
  // request fail.
  EXPECT_EQ(utils_->UpdateResourceStates(notAResource, kTrue), kFailure);
}

TEST_F(LinkUtilsTest, TheStatusComesFromTheStateAndFromStampsComparedBeforeTheMetadata) {
  const UIDRef resource = Resource(nginx().url() + "/v4/media/S1/s.jpg", std::string(kAssetStamp) + kMetadata);
  const UIDRef link = LinkTo(resource);
  EXPECT_EQ(LinkOf(link)->GetResourceStamp(), ResourceOf(resource)->GetStamp()) << "a new link takes the stamp";
  EXPECT_EQ(utils_->GetLinkStatus(link), ILinkUtils::kLinkNormal);

  // The link's own stamp stays the same throughout. The first two rows keep the state available,
  // so the stamps decide: other metadata is still normal, another size is out of date. The other
  // rows keep the stamps equal, so the state alone decides.
  const struct {
    const char* name;
    std::string resourceStamp;
    ILinkResource::ResourceState state;
    ILinkUtils::LinkStatus status;
  } cases[] = {
      {"only the metadata changed", std::string(kAssetStamp) + " {\"Data\":{\"LowURL\":\"http://h/other.jpg\"}}",
       ILinkResource::kAvailable, ILinkUtils::kLinkNormal},
      {"the size changed", "http korvex high 133000000000000000 2049" + std::string(kMetadata),
       ILinkResource::kAvailable, ILinkUtils::kLinkOutOfDate},
      {"missing", std::string(kAssetStamp) + kMetadata, ILinkResource::kMissing, ILinkUtils::kLinkMissing},
      {"out of date by state", std::string(kAssetStamp) + kMetadata, ILinkResource::kOutOfDate,
       ILinkUtils::kLinkOutOfDate},
      {"server error", std::string(kAssetStamp) + kMetadata, ILinkResource::kServerError,
       ILinkUtils::kLinkServerError},
      {"refused", std::string(kAssetStamp) + kMetadata, ILinkResource::kInaccessible, ILinkUtils::kLinkInaccessible},
  };
  for (const auto& c : cases) {
    // Both stamp and state are written for every row, so nothing is carried over from the row
    // before.
    ResourceOf(resource)->SetStamp(WideString(c.resourceStamp));
    ResourceOf(resource)->SetState(c.state);
    EXPECT_EQ(utils_->GetLinkStatus(link), c.status) << c.name;
  }
  EXPECT_EQ(utils_->GetLinkStatus(resource), ILinkUtils::kLinkUnknown) << "a resource is not a link";
}

// The host's relink and update reset a link's automatic update; the model
// plug-in's auto-update responder gives an automatic link its setting back
// inside the same command.
TEST_F(LinkUtilsTest, RelinkingKeepsTheLinkAndItsAutomaticUpdateAndIsUndoable) {
  const UIDRef first = Resource(nginx().url() + "/first.jpg", "http web 1 1");
  const UIDRef link = LinkTo(first);
  LinkOf(link)->SetAutoUpdate(1);
  ASSERT_TRUE(utils_->CanRelinkLink(link));
  EXPECT_FALSE(utils_->CanRelinkLink(first));

  // Success here does not mean that the file exists; a relink to something the server lacks
  // succeeds too. This test looks at the links, the resources and the undo steps, not at content.
  ASSERT_EQ(utils_->RelinkLink(link, URI(WideString(nginx().url() + "/second.jpg")), kTrue), kSuccess);
  // Kept to compare after the redo, which must bring back this very resource and not create
  // another one.
  const UID second = LinkOf(link)->GetResource();
  EXPECT_NE(second, first.GetUID());
  EXPECT_EQ(LinkOf(link)->GetAutoUpdate(), 1);
  EXPECT_EQ(ResourceOf(UIDRef(document(), second))->GetURI(), URI(WideString(nginx().url() + "/second.jpg")));
  EXPECT_FALSE(Manager()->IsResource(first.GetUID())) << "the resource no link uses goes";
  EXPECT_EQ(Manager()->GetLinkCount(), 1);

  // A single undo has to reverse everything the relink did: the link points to the old resource
  // again, and that resource, deleted when its last link left, returns under its old UID.
  ASSERT_EQ(CmdUtils::UndoLast(document()), kSuccess);
  EXPECT_EQ(LinkOf(link)->GetResource(), first.GetUID());
  EXPECT_EQ(LinkOf(link)->GetAutoUpdate(), 1);
  EXPECT_TRUE(Manager()->IsResource(first.GetUID()));
  ASSERT_EQ(CmdUtils::RedoLast(document()), kSuccess);
  EXPECT_EQ(LinkOf(link)->GetResource(), second);

  // The URI is a usable one, so the failure comes from the target being a resource instead of a
  // link.
  EXPECT_EQ(utils_->RelinkLink(first, URI(WideString(nginx().url() + "/x.jpg")), kTrue), kFailure);
}

// A relinked link shows what it now points at: the resource checked, its
// content fetched, the link up to date; undo gives the old resource back.
// What the service cannot give leaves the link showing why.
TEST_F(LinkUtilsTest, ARelinkedLinkIsCheckedFetchedAndUpToDate) {
  SetLinkPreference(1);
  nginx().writeDocument("first.jpg", "first content");
  // The last number is the length of the content: "first content" has 13 characters.
  const UIDRef first = Resource(nginx().url() + "/first.jpg", "http web 1 13");
  const UIDRef link = LinkTo(first);
  const std::string asset = PutAsset("RL1", "relinked.jpg", "the relinked original");

  ASSERT_EQ(utils_->RelinkLink(link, URI(WideString(asset)), kTrue), kSuccess);
  const UIDRef relinked(document(), LinkOf(link)->GetResource());
  ASSERT_NE(relinked.GetUID(), first.GetUID());
  EXPECT_EQ(ResourceOf(relinked)->GetState(), ILinkResource::kAvailable);
  // The relink is given only a URI, so a stamp on the new resource can come only from a check made
  // during the relink.
  EXPECT_FALSE(ResourceOf(relinked)->GetStamp().IsEmpty()) << "the new resource was checked";
  EXPECT_EQ(LinkOf(link)->GetResourceStamp(), ResourceOf(relinked)->GetStamp());
  EXPECT_EQ(utils_->GetLinkStatus(link), ILinkUtils::kLinkNormal);
  const std::vector<std::string> files = CacheFiles();
  // One file, although first.jpg exists on the server as well: creating a resource and a link
  // fetches nothing, and only the relink did.
  ASSERT_EQ(files.size(), 1u) << "the asset's content was fetched";
  EXPECT_EQ(vctest::TempFolder::readFile(CacheFolder() / files.front()), "the relinked original");

  ASSERT_EQ(CmdUtils::UndoLast(document()), kSuccess);
  EXPECT_EQ(LinkOf(link)->GetResource(), first.GetUID());
  EXPECT_EQ(LinkOf(link)->GetResourceStamp(), WideString("http web 1 13"));
  // The old resource and the link both have "http web 1 13" again, and equal stamps make the link
  // normal.
  EXPECT_EQ(utils_->GetLinkStatus(link), ILinkUtils::kLinkNormal);

  const struct {
    const char* name;
    std::string uri;
    ILinkUtils::LinkStatus status;
  } unavailable[] = {
      {"an asset the service does not have", simulator().HttpBaseURL() + "/v4/media/RL404/gone.jpg",
       ILinkUtils::kLinkMissing},
      {"a web file that is not there", nginx().url() + "/gone.jpg", ILinkUtils::kLinkMissing},
  };
  for (const auto& c : unavailable) {
    // The relink itself succeeds even though there is no content to fetch. The reason is found
    // only in the link's status, so a caller has to ask for that as well.
    ASSERT_EQ(utils_->RelinkLink(link, URI(WideString(c.uri)), kTrue), kSuccess) << c.name;
    EXPECT_EQ(utils_->GetLinkStatus(link), c.status) << c.name;
    // Undoing after each row puts the link back on the first resource, so the next row does not
    // start from a missing one.
    ASSERT_EQ(CmdUtils::UndoLast(document()), kSuccess) << c.name;
  }
  // The one file is the asset fetched earlier, which the undo steps have not removed.
  EXPECT_EQ(CacheFiles().size(), 1u) << "nothing was stored for what could not be fetched";
}

TEST_F(LinkUtilsTest, UpdatingFetchesTheContentAndTakesTheResourcesStamp) {
  nginx().writeDocument("current.jpg", "current content");
  const UIDRef resource = Resource(nginx().url() + "/current.jpg", "http web 1 15");
  const UIDRef link = LinkTo(resource);
  LinkOf(link)->SetAutoUpdate(1);
  // The link took "http web 1 15" when it was made; this stamp differs from it, and that alone
  // makes the link out of date.
  ResourceOf(resource)->SetStamp(WideString("http web 2 15"));
  EXPECT_EQ(utils_->GetLinkStatus(link), ILinkUtils::kLinkOutOfDate);

  UIDRef updated;
  // With kTrue the resource is checked before the fetch, so the invented stamp above is replaced
  // by the server's before the link copies it.
  ASSERT_EQ(utils_->UpdateLink(link, kTrue, updated), kSuccess);
  EXPECT_EQ(updated, link) << "an update keeps the link's UID";
  // The update checked the resource now: the link holds the server's stamp.
  EXPECT_EQ(LinkOf(link)->GetResourceStamp(), ResourceOf(resource)->GetStamp());
  EXPECT_NE(LinkOf(link)->GetResourceStamp(), WideString("http web 2 15")) << "not the stamp from before the check";
  EXPECT_EQ(LinkOf(link)->GetAutoUpdate(), 1) << "kept automatic by the model plug-in";
  EXPECT_EQ(utils_->GetLinkStatus(link), ILinkUtils::kLinkNormal);
  EXPECT_EQ(CacheFiles().size(), 1u) << "the content was fetched";

  // The stamp and the automatic setting are changed in one command, so one undo is enough to
  // restore the link.
  ASSERT_EQ(CmdUtils::UndoLast(document()), kSuccess);
  EXPECT_EQ(LinkOf(link)->GetResourceStamp(), WideString("http web 1 15"));
  EXPECT_EQ(LinkOf(link)->GetAutoUpdate(), 1);
}

TEST_F(LinkUtilsTest, AnUpdateWhoseContentCannotBeFetchedChangesNothing) {
  const UIDRef resource = Resource(nginx().url() + "/gone.jpg", "http web 1 1");
  const UIDRef link = LinkTo(resource);
  ResourceOf(resource)->SetStamp(WideString("http web 2 1"));
  // Counted before the two attempts, because a failed update must not leave an undo step that does
  // nothing for the user.
  const int32 steps = CmdUtils::UndoStepCount(document());
  UIDRef updated;
  // Without a check the resource still counts as there, and its fetch fails.
  EXPECT_EQ(utils_->UpdateLink(link, kFalse, updated), ILinkUtils::kLinkNotUpdatedError);
  EXPECT_EQ(LinkOf(link)->GetResourceStamp(), WideString("http web 1 1"));
  EXPECT_EQ(CmdUtils::UndoStepCount(document()), steps);
  // With one, the server's 404 makes it missing before anything is fetched.
  EXPECT_EQ(utils_->UpdateLink(link, kTrue, updated), ILinkUtils::kLinkResourceMissingError);
  EXPECT_EQ(ResourceOf(resource)->GetState(), ILinkResource::kMissing);
  EXPECT_EQ(LinkOf(link)->GetResourceStamp(), WideString("http web 1 1"));
  EXPECT_EQ(CmdUtils::UndoStepCount(document()), steps);
  EXPECT_EQ(utils_->UpdateLink(resource, kTrue, updated), kFailure) << "a resource is not a link";
}

}  // namespace
