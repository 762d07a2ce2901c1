// What a check's token renewal leaves behind: renewed tokens reach the
// Korvex facade and the panel, but never over newer ones; a renewal that
// failed asks the panel for tokens again.
#include <gtest/gtest.h>

#include <functional>

#include "CmdUtils.h"

#include "HostSession.h"
#include "IKorvexFacade.h"
#include "StateUpdaterTest.h"
#include "UtilsBoss.h"

namespace {

class StateTokenApplicationTest : public StateUpdaterTest {
 protected:
  void SetUp() override {
    StateUpdaterTest::SetUp();
    facade_.reset(UtilsBoss::QueryUtils<IKorvexFacade>());
    ASSERT_TRUE(facade_);
    vchost::KorvexPanel::ClearEvents();
  }
  void TearDown() override {
    facade_.reset();
    StateUpdaterTest::TearDown();
  }
  // The service accepts the connector's refresh grants.
  void AcceptRefreshGrants() {
    simulator().SetOAuthClient("tokens-client", "tokens-secret");
    ASSERT_EQ(facade_->SetClientID(WideString("tokens-client")), kSuccess);
    ASSERT_EQ(facade_->SetClientSecret(WideString("tokens-secret")), kSuccess);
  }
  std::string FacadeAccessToken() {
    std::string token;
    facade_->GetAccessToken(token);
    return token;
  }
  std::vector<std::string> PanelEventTypes() {
    std::vector<std::string> types;
    for (const PanelEvent& event : vchost::KorvexPanel::Events()) types.push_back(event.type);
    return types;
  }
  // Queues the check of `resource` and waits until it is processed; its
  // completion is still to run.
  void ProcessQueuedCheck(const UIDRef& resource) {
    ASSERT_EQ(UpdaterOf(resource)->UpdateResourceStateAsync(resource), kSuccess);
    const AsyncWorkJobList jobs = Jobs(resource);
    ASSERT_EQ(jobs.size(), 1u);
    WorkManager()->WaitForJobs(jobs, kFalse);
  }

  InterfacePtr<IKorvexFacade> facade_;
};

TEST_F(StateTokenApplicationTest, RenewedTokensReachTheFacadeAndThePanel) {
  AcceptRefreshGrants();
  const UIDRef resource = StampedAsset("K1");
  ASSERT_TRUE(simulator().ExpireAccessToken(accessToken()));
  ProcessQueuedCheck(resource);
  session().RunUntilIdle();

  const std::string renewed = FacadeAccessToken();
  EXPECT_NE(renewed, accessToken());
  EXPECT_EQ(renewed.rfind("at-", 0), 0u) << "a token the service issued: " << renewed;
  EXPECT_EQ(PanelEventTypes(), std::vector<std::string>{"idKorvexGetTokens"}) << "the panel is told";
  EXPECT_NE(StampOf(resource), kOldAssetStamp);
  EXPECT_TRUE(InfoOf(resource)->IsAuthenticated());
}

TEST_F(StateTokenApplicationTest, TokensRenewedByACheckDoNotReplaceNewerOnesThePanelPushed) {
  AcceptRefreshGrants();
  const UIDRef resource = StampedAsset("K2");
  ASSERT_TRUE(simulator().ExpireAccessToken(accessToken()));
  ProcessQueuedCheck(resource);
  // Before the check's result is applied the panel signs in again.
  const korvex_sim::TokenPair pushed = simulator().IssueTokens();
  ASSERT_EQ(facade_->SetAccessToken(WideString(pushed.accessToken)), kSuccess);
  ASSERT_EQ(facade_->SetRefreshToken(WideString(pushed.refreshToken)), kSuccess);
  session().RunUntilIdle();

  EXPECT_EQ(FacadeAccessToken(), pushed.accessToken);
  std::string refresh;
  facade_->GetRefreshToken(refresh);
  EXPECT_EQ(refresh, pushed.refreshToken);
  EXPECT_TRUE(PanelEventTypes().empty()) << "no tokens sent to the panel";
  EXPECT_NE(StampOf(resource), kOldAssetStamp) << "the rest of the result is applied";
}

TEST_F(StateTokenApplicationTest, ARenewalThatFailsAsksThePanelForTokensAgain) {
  // No client credentials at the service: every refresh grant is refused.
  const UIDRef resource = StampedAsset("K3");
  ASSERT_TRUE(simulator().ExpireAccessToken(accessToken()));
  ProcessQueuedCheck(resource);
  session().RunUntilIdle();

  EXPECT_EQ(PanelEventTypes(), std::vector<std::string>{"idKorvexSetTokens"});
  EXPECT_EQ(FacadeAccessToken(), accessToken()) << "the facade keeps its tokens";
  EXPECT_FALSE(InfoOf(resource)->IsAuthenticated());
  EXPECT_EQ(ResourceOf(resource)->GetState(), ILinkResource::kInaccessible);
  EXPECT_EQ(StampOf(resource), kOldAssetStamp);
}

// The service spends a refresh token when it is redeemed, so the session
// data must keep the pair the last renewal got, however the check that
// renewed it ended; the next session renews with it.
TEST_F(StateTokenApplicationTest, TheNextSessionStartsWithThePairTheLastRenewalGot) {
  const struct {
    const char* name;
    const char* asset;
    std::function<void(const UIDRef&)> renewThenLeave;
  } cases[] = {
      {"a queued check whose document closed before its result was applied", "N1",
       [this](const UIDRef& resource) {
         ProcessQueuedCheck(resource);
         NewDocument();
       }},
      {"a switch whose check renewed, undone", "N2",
       [this](const UIDRef& resource) {
         ASSERT_EQ(facade_->SwitchToLowRes(resource, true), kSuccess);
         ASSERT_EQ(CmdUtils::UndoLast(document()), kSuccess);
       }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    AcceptRefreshGrants();
    const std::string before = FacadeAccessToken();
    const UIDRef resource = StampedAsset(test.asset);
    ASSERT_TRUE(simulator().ExpireAccessToken(before));
    test.renewThenLeave(resource);
    session().RunUntilIdle();

    facade_.reset();
    RestartSession();
    facade_.reset(UtilsBoss::QueryUtils<IKorvexFacade>());
    ASSERT_TRUE(facade_);
    NewDocument();
    const std::string stored = FacadeAccessToken();
    EXPECT_NE(stored, before) << "the renewed access token is the stored one";
    // The stored access token is refused, so the check renews with the stored refresh token.
    ASSERT_TRUE(simulator().ExpireAccessToken(stored));
    const UIDRef again = StampedAsset(std::string(test.asset) + "b");
    ASSERT_EQ(UpdaterOf(again)->UpdateResourceStateSync(again, kTrue), kSuccess);
    EXPECT_TRUE(InfoOf(again)->IsAuthenticated()) << "the stored refresh token was still good";
    EXPECT_NE(StampOf(again), kOldAssetStamp);
  }
}

}  // namespace
