// The link manager answers its queries from an index (resource by URI, links
// of a resource, resource of a link, nesting); these tests compare every
// answer with what the link and resource objects themselves hold after each
// kind of change: placing, relinking, a URI changed by the state-update
// command, deleting, undo, redo, a failed command, closing and reopening.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "HostFixture.h"
#include "IDataBase.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceStateUpdateCmdData.h"
#include "ILinkUtils.h"
#include "ITestValue.h"
#include "InterfacePtr.h"
#include "TestPlugInIDs.h"
#include "UtilsBoss.h"

namespace {

URI MakeURI(const std::string& text) { return URI(WideString(text)); }
// The URI the test plug-in's place command gives asset `number`.
URI PlacedURI(int32 number) { return MakeURI("https://dam.example.test/v4/media/" + std::to_string(number) + "/asset.tif"); }

class LinkIndexTest : public vctest::HostTest {
 protected:
  // The model plug-in serves the https URIs that relinking needs (a relink
  // to a URI no provider serves is refused); the hosts do not answer, so no
  // content is ever fetched.
  std::string PlugInsFolder() const override {
    return MakePlugInsFolder({vctest::TestPlugIn("good", "TestPlugIn.so"), vctest::ProductPlugIn("VarnelConnector.so")});
  }
  void SetUp() override {
    HostTest::SetUp();
    StartSession();
    database_ = session().NewDocument().GetDataBase();
    ASSERT_NE(database_, nullptr);
  }
  void TearDown() override {
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    HostTest::TearDown();
  }

  InterfacePtr<ILinkManager> Manager() const {
    return InterfacePtr<ILinkManager>(database_, database_->GetRootUID(), UseDefaultIID());
  }

  ErrorCode Place(int32 number) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kTestPlaceLinkCmdBoss));
    InterfacePtr<ITestValue> data(command, UseDefaultIID());
    if (!command || !data) return kFailure;
    data->Set(number);
    command->SetItemList(UIDList(database_));
    return CmdUtils::ProcessCommand(command);
  }
  ErrorCode Delete(UID link) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kTestDeleteLinksCmdBoss));
    if (!command) return kFailure;
    UIDList items(database_);
    items.Append(link);
    command->SetItemList(items);
    return CmdUtils::ProcessCommand(command);
  }
  ErrorCode Relink(UID link, const URI& uri) {
    InterfacePtr<ILinkUtils> utilities(UtilsBoss::QueryUtils<ILinkUtils>());
    return utilities ? utilities->RelinkLink(UIDRef(database_, link), uri, kFalse) : kFailure;
  }
  // The resource moved: the state-update command's URI action.
  ErrorCode Move(UID resource, const URI& uri) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kLinkResourceStateUpdateCmdBoss));
    InterfacePtr<ILinkResourceStateUpdateCmdData> data(command, UseDefaultIID());
    if (!command || !data) return kFailure;
    data->SetResource(UIDRef(database_, resource), kFalse);
    data->SetURIAction(uri);
    return CmdUtils::ProcessCommand(command);
  }
  UID LinkOf(int32 number) {
    InterfacePtr<ILinkManager> manager = Manager();
    UIDList links(database_);
    manager->GetLinks(links);
    for (UID link : links.UIDs()) {
      InterfacePtr<ILinkResource> resource(database_, manager->GetResourceOfLink(link), UseDefaultIID());
      if (resource && resource->GetURI() == PlacedURI(number)) return link;
    }
    return kInvalidUID;
  }
  void SaveCloseAndReopen() {
    const std::string path = (home().path() / "index.vcdoc").string();
    std::string error;
    ASSERT_EQ(session().SaveDocument(database_, path, error), kSuccess) << error;
    session().CloseDocument(database_);
    database_ = session().OpenDocument(path, error);
    ASSERT_NE(database_, nullptr) << error;
  }

  // Every answer of the manager agrees with the objects: each link is listed
  // under the resource it names, in creation order, and nowhere else; each
  // resource is found by its URI; `gone` URIs find no resource.
  void ExpectAnswersMatchObjects(const std::vector<URI>& gone, const std::string& after) {
    SCOPED_TRACE("after " + after);
    InterfacePtr<ILinkManager> manager = Manager();
    ASSERT_TRUE(manager);
    UIDList links(database_);
    manager->GetLinks(links);
    UIDList resources(database_);
    manager->QueryResources(LinkResourceQuery(), resources);
    ASSERT_EQ(links.Length(), manager->GetLinkCount());
    ASSERT_EQ(resources.Length(), manager->GetResourceCount());

    std::map<UID, std::vector<UID>> expected;
    for (UID uid : resources.UIDs()) expected[uid];
    for (UID uid : links.UIDs()) {
      InterfacePtr<ILink> link(database_, uid, UseDefaultIID());
      ASSERT_TRUE(link) << "link " << uid << " is an object";
      EXPECT_EQ(manager->GetResourceOfLink(uid), link->GetResource()) << "link " << uid;
      EXPECT_TRUE(manager->IsResource(link->GetResource())) << "link " << uid << " names a resource";
      expected[link->GetResource()].push_back(uid);
      InterfacePtr<ILink> queried(manager->QueryLinkByUID(uid));
      EXPECT_TRUE(queried) << "link " << uid;
    }
    for (UID uid : resources.UIDs()) {
      InterfacePtr<ILinkResource> resource(database_, uid, UseDefaultIID());
      ASSERT_TRUE(resource) << "resource " << uid << " is an object";
      UIDList users(database_);
      manager->GetLinksOfResource(uid, users);
      EXPECT_EQ(users.UIDs(), expected[uid]) << "links of resource " << uid;
      const int32 count = manager->GetResourceCount();
      EXPECT_EQ(manager->CreateResource(resource->GetURI()), uid) << "resource " << uid << " found by its URI";
      EXPECT_EQ(manager->GetResourceCount(), count);
    }
    for (const URI& uri : gone) {
      const int32 count = manager->GetResourceCount();
      const UID made = manager->CreateResource(uri);
      EXPECT_FALSE(resources.Contains(made)) << uri.GetURI().GetSystemString() << " found a resource it left";
      EXPECT_EQ(manager->GetResourceCount(), count + 1);
      EXPECT_EQ(manager->DeleteResourceIfUnused(made), kSuccess);
    }
  }

  IDataBase* database_ = nullptr;
};

TEST_F(LinkIndexTest, AnswersFollowEveryChangeUndoRedoAndReopening) {
  for (int32 number = 1; number <= 4; ++number) ASSERT_EQ(Place(number), kSuccess);
  ASSERT_EQ(Place(1), kSuccess);
  ExpectAnswersMatchObjects({}, "placing");
  UIDList ofFirstPlaced(database_);
  Manager()->GetLinksOfResource(Manager()->GetResourceOfLink(LinkOf(1)), ofFirstPlaced);
  ASSERT_EQ(ofFirstPlaced.Length(), 2) << "placing the same URI again shares its resource";

  // A relink between resources that both stay changes only the link.
  ASSERT_EQ(Relink(ofFirstPlaced.UIDs().back(), PlacedURI(4)), kSuccess);
  ExpectAnswersMatchObjects({}, "relinking to a resource in use");

  // Link 2 moves to a new URI; link 3 joins resource 1, so resource 3 goes.
  const UID first = LinkOf(1);
  const UID second = LinkOf(2);
  const UID third = LinkOf(3);
  ASSERT_EQ(Relink(second, MakeURI("https://dam.example.test/v4/media/20/asset.tif")), kSuccess);
  ASSERT_EQ(Relink(third, PlacedURI(1)), kSuccess);
  ExpectAnswersMatchObjects({PlacedURI(2), PlacedURI(3)}, "relinking");

  // Resource 4 moves; its old URI finds nothing.
  const UID fourthResource = Manager()->GetResourceOfLink(LinkOf(4));
  ASSERT_EQ(Move(fourthResource, MakeURI("https://dam.example.test/v4/media/40/asset.tif")), kSuccess);
  ExpectAnswersMatchObjects({PlacedURI(4)}, "a moved resource");

  ASSERT_EQ(Delete(first), kSuccess);
  ExpectAnswersMatchObjects({}, "deleting one of two links of a resource");

  // Undo every step, checking between, then redo them all.
  // Placing, relinking and deleting are steps (the state update is not).
  const int32 steps = CmdUtils::UndoStepCount(database_);
  ASSERT_GE(steps, 9);
  for (int32 step = 0; step < steps; ++step) {
    ASSERT_EQ(CmdUtils::UndoLast(database_), kSuccess);
    ExpectAnswersMatchObjects({}, "undo " + std::to_string(step + 1));
  }
  EXPECT_EQ(Manager()->GetLinkCount(), 0);
  for (int32 step = 0; step < steps; ++step) {
    ASSERT_EQ(CmdUtils::RedoLast(database_), kSuccess);
    ExpectAnswersMatchObjects({}, "redo " + std::to_string(step + 1));
  }
  EXPECT_EQ(InterfacePtr<ILink>(Manager()->QueryLinkByUID(first)), nullptr) << "the deleted link is gone again";
  ExpectAnswersMatchObjects({PlacedURI(2), PlacedURI(3), PlacedURI(4)}, "redoing everything");

  SaveCloseAndReopen();
  ExpectAnswersMatchObjects({PlacedURI(2), PlacedURI(3), PlacedURI(4)}, "reopening");
  UIDList ofFirst(database_);
  Manager()->GetLinksOfResource(Manager()->CreateResource(PlacedURI(1)), ofFirst);
  EXPECT_EQ(ofFirst.UIDs(), std::vector<UID>{third}) << "the relinked link is the only one left on resource 1";

  // The reopened document's index keeps following changes.
  ASSERT_EQ(Place(5), kSuccess);
  ASSERT_EQ(Relink(LinkOf(5), PlacedURI(1)), kSuccess);
  ExpectAnswersMatchObjects({PlacedURI(5)}, "changes after reopening");
}

TEST_F(LinkIndexTest, AFailedCommandLeavesTheAnswersAsBefore) {
  ASSERT_EQ(Place(1), kSuccess);
  EXPECT_NE(Place(kTestFailingValue), kSuccess);
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
  ExpectAnswersMatchObjects({PlacedURI(kTestFailingValue)}, "a failed place");
  EXPECT_EQ(Manager()->GetLinkCount(), 1);
}

// A placing's undo step keeps only how long the manager's lists were; a
// change that no undo step keeps (made outside any command) and that takes
// something out of the lists must not make undo cut the wrong entries.
TEST_F(LinkIndexTest, UndoOfAPlacingAfterAChangeNoStepKeptStillTakesThePlacingBack) {
  ASSERT_EQ(Place(1), kSuccess);
  ASSERT_EQ(Place(2), kSuccess);
  const UID first = LinkOf(1);
  const UID second = LinkOf(2);
  const UID secondResource = Manager()->GetResourceOfLink(second);
  ASSERT_NE(first, kInvalidUID);
  ASSERT_NE(second, kInvalidUID);
  ASSERT_EQ(Manager()->DeleteLink(first), kSuccess);
  ASSERT_EQ(Manager()->GetLinkCount(), 1);

  ASSERT_EQ(CmdUtils::UndoLast(database_), kSuccess);
  UIDList links(database_);
  Manager()->GetLinks(links);
  EXPECT_FALSE(links.Contains(second)) << "the undone placing's link is still listed";
  EXPECT_FALSE(Manager()->IsResource(secondResource)) << "the undone placing's resource is still listed";
  ASSERT_EQ(CmdUtils::RedoLast(database_), kSuccess);
  links.Clear();
  Manager()->GetLinks(links);
  EXPECT_TRUE(links.Contains(second)) << "redo brings the placing back";
  EXPECT_EQ(Manager()->GetResourceOfLink(second), secondResource);
}

TEST_F(LinkIndexTest, RelinkedLinksKeepTheirCreationOrderUnderTheirResource) {
  InterfacePtr<ILinkManager> manager = Manager();
  const UID shared = manager->CreateResource(MakeURI("http://h.test/shared.png"));
  const UID other = manager->CreateResource(MakeURI("http://h.test/other.png"));
  const UID first = manager->CreateLink(shared);
  const UID second = manager->CreateLink(other);
  const UID third = manager->CreateLink(shared);
  InterfacePtr<ILink> moved(database_, second, UseDefaultIID());
  moved->SetResource(shared);
  UIDList links(database_);
  manager->GetLinksOfResource(shared, links);
  EXPECT_EQ(links.UIDs(), (std::vector<UID>{first, second, third}));
  UIDList none(database_);
  manager->GetLinksOfResource(other, none);
  EXPECT_TRUE(none.IsEmpty());

  // Nesting follows deletion: the nested link goes with its parent.
  const UID nested = manager->CreateNestedLink(first, other);
  UIDList inside(database_);
  manager->GetNestedLinks(first, inside);
  EXPECT_EQ(inside.UIDs(), std::vector<UID>{nested});
  EXPECT_EQ(manager->GetParentLink(nested), first);
  ASSERT_EQ(manager->DeleteLink(first), kSuccess);
  EXPECT_EQ(manager->QueryLinkByUID(nested), nullptr);
  EXPECT_EQ(manager->GetParentLink(nested), kInvalidUID);
  EXPECT_FALSE(manager->IsResource(other)) << "the nested link's resource went with it";
  ExpectAnswersMatchObjects({MakeURI("http://h.test/other.png")}, "deleting a link with a nested one");
}

}  // namespace
