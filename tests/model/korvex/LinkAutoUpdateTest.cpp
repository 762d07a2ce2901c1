// Link auto-update through the real model plug-in: the command, the
// facade operations, and the responder that keeps links automatic across
// the host's link commands.
#include <gtest/gtest.h>

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IDataBase.h"
#include "ILink.h"
#include "ILinkUtils.h"
#include "URI.h"
#include "ITestValue.h"
#include "IVarnelConnectorFacade.h"
#include "LinksPanelHostTest.h"
#include "TestPlugInIDs.h"
#include "UtilsBoss.h"

namespace {

using Setting = LinksPanelHostTest::ResourceSetting;

class LinkAutoUpdateTest : public LinksPanelHostTest {
 protected:
  void SetUp() override {
    LinksPanelHostTest::SetUp();
    facade_ = InterfacePtr<IVarnelConnectorFacade>(UtilsBoss::QueryUtils<IVarnelConnectorFacade>());
    ASSERT_TRUE(facade_);
  }
  void TearDown() override {
    facade_.reset();
    LinksPanelHostTest::TearDown();
  }

  // `count` placed links with the given automatic-update values.
  std::vector<UID> PlaceLinks(const std::vector<int32>& values) {
    std::vector<UID> links;
    for (int32 value : values) {
      const UID link = LinkOf(PlaceResource(Numbered("U", ++placed_), Setting{}));
      InterfacePtr<ILink>(document(), link, UseDefaultIID())->SetAutoUpdate(value);
      links.push_back(link);
    }
    return links;
  }
  // The automatic-update value of each link; -1 for a link that is gone.
  std::vector<int32> Values(const std::vector<UID>& links) {
    std::vector<int32> values;
    for (UID uid : links) {
      InterfacePtr<ILink> link(document(), uid, UseDefaultIID());
      values.push_back(link ? link->GetAutoUpdate() : -1);
    }
    return values;
  }
  UIDList ListOf(const std::vector<UID>& links) {
    UIDList list(document());
    for (UID link : links) list.Append(link);
    return list;
  }
  // Processes the test plug-in's link command on `links`.
  ErrorCode Relink(const std::vector<UID>& links, int32 value = 0) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kTestRelinkCmdBoss));
    InterfacePtr<ITestValue> data(command, UseDefaultIID());
    if (!command || !data) {
      ADD_FAILURE() << "the test plug-in's link command is not loaded";
      return kFailure;
    }
    command->SetItemList(ListOf(links));
    data->Set(value);
    return CmdUtils::ProcessCommand(command);
  }

  InterfacePtr<IVarnelConnectorFacade> facade_;
  int placed_ = 0;
};

TEST_F(LinkAutoUpdateTest, CommandSetsEveryLinkAndIsOneUndoStep) {
  const std::vector<UID> links = PlaceLinks({1, 1});
  ASSERT_EQ(facade_->SetLinksAutoUpdate(ListOf(links), false), kSuccess);
  EXPECT_EQ(Values(links), (std::vector<int32>{0, 0}));
  ASSERT_EQ(CmdUtils::UndoStepCount(document()), 1);
  ASSERT_EQ(CmdUtils::UndoLast(document()), kSuccess);
  EXPECT_EQ(Values(links), (std::vector<int32>{1, 1}));
  ASSERT_EQ(CmdUtils::RedoLast(document()), kSuccess);
  EXPECT_EQ(Values(links), (std::vector<int32>{0, 0}));
  ASSERT_EQ(facade_->SetLinkAutoUpdate(UIDRef(document(), links[1]), true), kSuccess);
  EXPECT_EQ(Values(links), (std::vector<int32>{0, 1}));
}

TEST_F(LinkAutoUpdateTest, CommandIsNamedByItsNumberOfLinks) {
  const std::vector<UID> links = PlaceLinks({0, 0});
  for (const auto& [count, key] : std::vector<std::pair<int, const char*>>{{1, "kAutoUpdateLink"}, {2, "kAutoUpdateLinks"}}) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kLinkAutoUpdateCmdBoss));
    ASSERT_TRUE(command);
    command->SetItemList(ListOf(std::vector<UID>(links.begin(), links.begin() + count)));
    EXPECT_EQ(command->GetName().GetUTF8String(), Translated(key));
    EXPECT_NE(Translated(key), key) << "the plug-in's string table has the name";
  }
}

TEST_F(LinkAutoUpdateTest, UnknownLinkFailsTheCommandAndChangesNothing) {
  const std::vector<UID> links = PlaceLinks({0});
  UIDList list = ListOf(links);
  list.Append(document()->GetRootUID());
  EXPECT_EQ(facade_->SetLinksAutoUpdate(list, true), kFailure);
  EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kFailure);
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
  EXPECT_EQ(Values(links), std::vector<int32>{0}) << "the host rolls a failed command back";
  EXPECT_EQ(facade_->SetLinksAutoUpdate(UIDList(), true), kFailure) << "an item list of no document";
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}

TEST_F(LinkAutoUpdateTest, PendingErrorMakesTheCommandDoNothing) {
  const std::vector<UID> links = PlaceLinks({0});
  ErrorUtils::PMSetGlobalErrorCode(kFailure);
  EXPECT_NE(facade_->SetLinksAutoUpdate(ListOf(links), true), kSuccess);
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
  EXPECT_EQ(Values(links), std::vector<int32>{0});
}

TEST_F(LinkAutoUpdateTest, LinkCommandKeepsTheAutomaticLinksAutomatic) {
  const std::vector<UID> links = PlaceLinks({1, 0, 1});
  ASSERT_EQ(Relink(links), kSuccess);
  EXPECT_EQ(Values(links), (std::vector<int32>{1, 0, 1})) << "the two automatic links got it back, the third stays off";
  // The restoring commands are part of the link command's step.
  ASSERT_EQ(CmdUtils::UndoStepCount(document()), 1);
  ASSERT_EQ(CmdUtils::UndoLast(document()), kSuccess);
  EXPECT_EQ(Values(links), (std::vector<int32>{1, 0, 1}));
}

TEST_F(LinkAutoUpdateTest, TurningAutoUpdateOffIsNoLinkCommandToUndo) {
  const std::vector<UID> links = PlaceLinks({1, 1});
  ASSERT_EQ(facade_->SetLinksAutoUpdate(ListOf(links), false), kSuccess);
  EXPECT_EQ(Values(links), (std::vector<int32>{0, 0})) << "the responder leaves the user's own choice alone";
}

// What the responder remembered for one command is gone once that command
// is done: a link set to manual afterwards stays manual through later link
// commands on other links, whether the earlier command succeeded or failed.
TEST_F(LinkAutoUpdateTest, ALinkSetToManualStaysManualThroughLaterLinkCommands) {
  for (const int32 first : {0, kTestFailingValue}) {
    SCOPED_TRACE(first == 0 ? "after a command that succeeded" : "after a command that failed");
    const std::vector<UID> links = PlaceLinks({1, 0});
    Relink({links[0]}, first);
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    ASSERT_EQ(Values(links), (std::vector<int32>{1, 0}));
    ASSERT_EQ(facade_->SetLinkAutoUpdate(UIDRef(document(), links[0]), false), kSuccess);
    ASSERT_EQ(Relink({links[1]}), kSuccess);
    EXPECT_EQ(Values(links), (std::vector<int32>{0, 0}));
    ASSERT_EQ(Relink(links), kSuccess);
    EXPECT_EQ(Values(links), (std::vector<int32>{0, 0})) << "nor by one on both";
  }
}

TEST_F(LinkAutoUpdateTest, LinkDeletedByTheCommandIsSkipped) {
  const std::vector<UID> links = PlaceLinks({1, 1});
  ASSERT_EQ(Relink(links, 1), kSuccess) << "the first link is deleted by the command";
  EXPECT_EQ(Values(links), (std::vector<int32>{-1, 1}));
  EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
}

TEST_F(LinkAutoUpdateTest, LinkCommandOnADatabaseThatIsNoDocumentIsIgnored) {
  // The link command runs a second link command on the session data inside
  // itself; that one's signals must leave the first one's list as it was.
  const std::vector<UID> links = PlaceLinks({1, 1});
  ASSERT_EQ(Relink(links, kTestRelinkWithInnerCommand), kSuccess);
  EXPECT_EQ(Values(links), (std::vector<int32>{1, 1}));
}

// The host's own relink takes a link's automatic update; the model gives it
// back within the same undo step.
TEST_F(LinkAutoUpdateTest, HostRelinkKeepsAnAutomaticLinkAutomatic) {
  const std::vector<UID> links = PlaceLinks({1, 0});
  InterfacePtr<ILinkUtils> utilities(UtilsBoss::QueryUtils<ILinkUtils>());
  ASSERT_TRUE(utilities);
  for (UID link : links) {
    ASSERT_EQ(utilities->RelinkLink(UIDRef(document(), link),
                                    URI(WideString(Numbered("https://dam.example.test/api/v4/media/R", static_cast<int>(link)))), kFalse),
              kSuccess);
  }
  EXPECT_EQ(Values(links), (std::vector<int32>{1, 0}));
  ASSERT_EQ(CmdUtils::UndoLast(document()), kSuccess);
  ASSERT_EQ(CmdUtils::UndoLast(document()), kSuccess);
  EXPECT_EQ(Values(links), (std::vector<int32>{1, 0}));
  EXPECT_EQ(CmdUtils::UndoStepCount(document()), 0) << "one step per relink, the restoring command inside it";
}

}  // namespace
