// Objects created or deleted inside a command belong to its undo step: undo
// removes what the command created and brings back what it deleted, redo
// repeats both with the same UIDs, and a failed command leaves nothing.
#include <gtest/gtest.h>

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "HostFixture.h"
#include "IDataBase.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ITestValue.h"
#include "InterfacePtr.h"

namespace {

// Places and deletes a link with its resource through commands, then walks the undo history and
// compares the document with what was there before. Place and DeleteLink change the document, Last
// notes the UIDs, and ExpectPlaced and ExpectNothingPlaced check the link manager's view against
// the objects in the database. The helpers reach the document through document_, so a test that
// closes and reopens it must set that field again before using them. As in other command tests, a
// pending global error has to be cleared before the next command can run.
class ObjectUndoTest : public vctest::HostTest {
 protected:
  std::string PlugInsFolder() const override { return vctest::TestPlugInsFolder("good"); }
  void SetUp() override {
    HostTest::SetUp();
    StartSession();
    document_ = session().NewDocument();
    ASSERT_TRUE(document_.IsValid());
  }
  void TearDown() override {
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    HostTest::TearDown();
  }

  IDataBase* database() const { return document_.GetDataBase(); }
  InterfacePtr<ILinkManager> Manager() const { return InterfacePtr<ILinkManager>(document_, UseDefaultIID()); }

  // Runs the test plug-in's place command for asset `number`.
  ErrorCode Place(int32 number) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kTestPlaceLinkCmdBoss));
    InterfacePtr<ITestValue> data(command, UseDefaultIID());
    if (!command || !data) return kFailure;
    data->Set(number);
    // The list holds no items, since nothing exists yet to work on, but it carries the database in
    // which the command is to create its objects.
    command->SetItemList(UIDList(database()));
    return CmdUtils::ProcessCommand(command);
  }
  // Just the link is handed to the command. The tests expect its resource to go as well when that
  // was the resource's one link.
  ErrorCode DeleteLink(UID link) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kTestDeleteLinksCmdBoss));
    if (!command) return kFailure;
    UIDList items(database());
    items.Append(link);
    command->SetItemList(items);
    return CmdUtils::ProcessCommand(command);
  }

  // The only resource and link of the document; both invalid when there are none.
  struct Placed {
    UID resource = kInvalidUID;
    UID link = kInvalidUID;
  };
  Placed Last() const {
    InterfacePtr<ILinkManager> manager = Manager();
    UIDList resources(database());
    manager->QueryResources(LinkResourceQuery(), resources);
    Placed placed;
    // Returns both UIDs invalid when the document has no resource. Calling back() on the empty
    // list would be undefined.
    if (resources.UIDs().empty()) return placed;
    placed.resource = resources.UIDs().back();
    UIDList links(database());
    manager->GetLinksOfResource(placed.resource, links);
    if (!links.UIDs().empty()) placed.link = links.UIDs().back();
    return placed;
  }

  // The document holds exactly `placed`, with the data the place command gave it.
  void ExpectPlaced(const Placed& placed, int32 number) const {
    InterfacePtr<ILinkManager> manager = Manager();
    EXPECT_EQ(manager->GetResourceCount(), 1);
    EXPECT_EQ(manager->GetLinkCount(), 1);
    EXPECT_TRUE(manager->IsResource(placed.resource));
    EXPECT_EQ(manager->GetResourceOfLink(placed.link), placed.resource);
    InterfacePtr<ILinkResource> resource(database(), placed.resource, UseDefaultIID());
    // A fatal assertion leaves this helper but not the calling test. It keeps the lines below from
    // using a null pointer.
    ASSERT_TRUE(resource) << "resource " << placed.resource << " is an object again";
    const std::string text = std::to_string(number);
    // The data is derived from the asset number: for 5 the stamp must read "stamp 5" and the URI
    // path must contain 5. This catches an object that came back with its UID but without its
    // content.
    EXPECT_EQ(resource->GetStamp(), WideString("stamp " + text));
    EXPECT_EQ(resource->GetURI(), URI(WideString("https://dam.example.test/v4/media/" + text + "/asset.tif")));
    InterfacePtr<ILink> link(database(), placed.link, UseDefaultIID());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->GetResource(), placed.resource);
  }
  void ExpectNothingPlaced(const Placed& gone) const {
    InterfacePtr<ILinkManager> manager = Manager();
    EXPECT_EQ(manager->GetResourceCount(), 0);
    EXPECT_EQ(manager->GetLinkCount(), 0);
    // An empty manager is not enough, because an object could remain in the database without being
    // listed. The UIDs noted earlier are therefore looked up directly.
    EXPECT_FALSE(database()->IsValidUID(gone.resource)) << "the resource object is gone";
    EXPECT_FALSE(database()->IsValidUID(gone.link)) << "the link object is gone";
  }

  UIDRef document_;
};

TEST_F(ObjectUndoTest, UndoRemovesCreatedObjectsAndRedoBringsThemBackWithTheirUIDs) {
  ASSERT_EQ(Place(5), kSuccess);
  const Placed placed = Last();
  // Without this check, a placement that produced nothing would leave two invalid UIDs to compare,
  // and the later comparisons could pass without proving anything.
  ASSERT_NE(placed.link, kInvalidUID);
  // The command creates a resource and a link, yet both belong to a single step.
  EXPECT_EQ(CmdUtils::UndoStepCount(database()), 1);

  ASSERT_EQ(CmdUtils::UndoLast(database()), kSuccess);
  ExpectNothingPlaced(placed);

  ASSERT_EQ(CmdUtils::RedoLast(database()), kSuccess);
  // The UIDs must be the same as before, because other data refers to objects by UID: the link,
  // for one, stores the UID of its resource.
  EXPECT_EQ(Last().resource, placed.resource);
  EXPECT_EQ(Last().link, placed.link);
  ExpectPlaced(placed, 5);
}

TEST_F(ObjectUndoTest, UIDsFreedByUndoAreNotGivenToNewObjects) {
  ASSERT_EQ(Place(5), kSuccess);
  const Placed first = Last();
  ASSERT_EQ(CmdUtils::UndoLast(database()), kSuccess);
  ASSERT_EQ(Place(6), kSuccess);
  const Placed second = Last();
  // The comparisons also go crosswise, since a freed link UID given to a new resource would be
  // just as wrong as one given to a new link. The undone objects could otherwise be confused with
  // the new ones.
  EXPECT_NE(second.resource, first.resource);
  EXPECT_NE(second.resource, first.link);
  EXPECT_NE(second.link, first.link);
  EXPECT_NE(second.link, first.resource);
  ExpectPlaced(second, 6);
}

TEST_F(ObjectUndoTest, UndoingADeleteRestoresTheObjectsAndTheirData) {
  ASSERT_EQ(Place(5), kSuccess);
  const Placed placed = Last();
  ASSERT_EQ(DeleteLink(placed.link), kSuccess);
  ExpectNothingPlaced(placed);
  // Placing is one step and deleting is the other, although each of them touches two objects.
  EXPECT_EQ(CmdUtils::UndoStepCount(database()), 2);

  ASSERT_EQ(CmdUtils::UndoLast(database()), kSuccess);
  ExpectPlaced(placed, 5);
  ASSERT_EQ(CmdUtils::RedoLast(database()), kSuccess);
  ExpectNothingPlaced(placed);

  // Both steps back and forth again.
  ASSERT_EQ(CmdUtils::UndoLast(database()), kSuccess);
  // The undo before this one brought the deleted objects back; this one undoes the placing itself,
  // so the document is empty again.
  ASSERT_EQ(CmdUtils::UndoLast(database()), kSuccess);
  ExpectNothingPlaced(placed);
  // One redo repeats the placing and stops short of the delete, so the objects must be there with
  // their first UIDs.
  ASSERT_EQ(CmdUtils::RedoLast(database()), kSuccess);
  ExpectPlaced(placed, 5);
}

TEST_F(ObjectUndoTest, RestoredObjectsAreSavedWithTheDocument) {
  ASSERT_EQ(Place(5), kSuccess);
  const Placed placed = Last();
  ASSERT_EQ(DeleteLink(placed.link), kSuccess);
  ASSERT_EQ(CmdUtils::UndoLast(database()), kSuccess);
  const std::string path = (home().path() / "restored.vcdoc").string();
  std::string error;
  ASSERT_TRUE(session().SaveDocument(database(), path, error) == kSuccess) << error;
  session().CloseDocument(database());
  IDataBase* reopened = session().OpenDocument(path, error);
  ASSERT_NE(reopened, nullptr) << error;
  // Closing ended the old database, so document_ is pointed at the reopened one before
  // ExpectPlaced looks anything up. The UIDs in placed still apply, because they are saved with
  // the objects.
  document_ = UIDRef(reopened, reopened->GetRootUID());
  ExpectPlaced(placed, 5);
}

TEST_F(ObjectUndoTest, FailedCommandLeavesNoObjectBehind) {
  // A new document's objects (root, workspace, its first spread and page)
  // come first; every UID after the last of them is free.
  UID last = database()->GetRootUID();
  // The bound moves along with last, so the search goes on until 15 UIDs in a row after the last
  // valid one are unused. With valid UIDs 1 to 4, last ends at 4 and the loop stops after 19.
  for (UID uid = last; uid < last + 16; ++uid) {
    if (database()->IsValidUID(uid)) last = uid;
  }
  EXPECT_EQ(Place(kTestFailingValue), kFailure);
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
  InterfacePtr<ILinkManager> manager = Manager();
  EXPECT_EQ(manager->GetResourceCount(), 0);
  EXPECT_EQ(manager->GetLinkCount(), 0);
  // Two UIDs are probed because a successful placing creates two objects. Either one being valid
  // would mean that the rollback left an object behind.
  EXPECT_FALSE(database()->IsValidUID(last + 1));
  EXPECT_FALSE(database()->IsValidUID(last + 2));
  EXPECT_EQ(CmdUtils::UndoStepCount(database()), 0);
}

}  // namespace
