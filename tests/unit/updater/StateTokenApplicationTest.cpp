// What a check's token renewal leaves behind: renewed tokens reach the
// Korvex facade and the panel, but never over newer ones; a renewal that
// failed asks the panel for tokens again.
#include <gtest/gtest.h>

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

}  // namespace
