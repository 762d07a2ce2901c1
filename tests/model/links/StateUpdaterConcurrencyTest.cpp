// A document of a thousand asset links checked at once on the work
// manager's workers while the access token expires half way: one refresh,
// every check applied, no job left. Two dozen links whose refresh token the
// service refuses, or whose assets were deleted: one refresh request in all,
// the panel asked once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "HostSession.h"
#include "IKorvexFacade.h"
#include "ILinkUtils.h"
#include "StateUpdaterTest.h"
#include "UtilsBoss.h"

namespace {

using namespace std::chrono_literals;

constexpr int kLinks = 1000;
constexpr const char* kRefreshPath = "/v6/authentication/oauth2/token";

TEST_F(StateUpdaterTest, AThousandLinksCheckedAtOnceWhileTheTokenExpiresRenewItOnce) {
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  ASSERT_TRUE(facade);
  simulator().SetOAuthClient("updater-client", "updater-secret");
  ASSERT_EQ(facade->SetClientID(WideString("updater-client")), kSuccess);
  ASSERT_EQ(facade->SetClientSecret(WideString("updater-secret")), kSuccess);
  UIDList all(document());
  std::vector<UIDRef> resources;
  for (int index = 0; index < kLinks; ++index) {
    resources.push_back(StampedAsset("T" + std::to_string(index)));
    all.Append(resources.back().GetUID());
  }
  // Each answer takes a little while, so that the checks are still under
  // way when the token expires.
  DelayStateRequests("", 10ms);
  simulator().ClearJournal();

  // Expires the token once half of the checks have reached the service.
  const std::string token = accessToken();
  std::atomic<bool> done{false};
  std::atomic<bool> expired{false};
  std::thread expirer([&] {
    while (!done.load()) {
      if (simulator().Journal().size() >= kLinks / 2) {
        expired.store(simulator().ExpireAccessToken(token));
        return;
      }
      std::this_thread::sleep_for(1ms);
    }
  });
  InterfacePtr<ILinkUtils> utils(UtilsBoss::QueryUtils<ILinkUtils>());
  ASSERT_TRUE(utils);
  const ErrorCode queued = utils->UpdateResourceStates(all, kTrue);
  session().RunUntilIdle();
  done.store(true);
  expirer.join();
  ASSERT_EQ(queued, kSuccess);
  ASSERT_TRUE(expired.load()) << "the token expired while the checks ran";

  std::size_t refreshes = 0;
  std::size_t refused = 0;
  for (const korvex_sim::JournalEntry& entry : Journal()) {
    if (entry.path == kRefreshPath) ++refreshes;
    if (entry.status == 401) ++refused;
  }
  EXPECT_EQ(refreshes, 1u);
  EXPECT_GT(refused, 0u) << "some checks met the expired token";
  EXPECT_TRUE(Jobs().empty()) << "no job left";
  for (const UIDRef& resource : resources) {
    ASSERT_EQ(ResourceOf(resource)->GetState(), ILinkResource::kAvailable) << resource.GetUID();
    ASSERT_NE(StampOf(resource), kOldAssetStamp) << resource.GetUID();
    ASSERT_TRUE(InfoOf(resource)->IsAuthenticated()) << resource.GetUID();
  }
  std::string renewed;
  facade->GetAccessToken(renewed);
  EXPECT_NE(renewed, token) << "the renewed token reached the facade";
  EXPECT_FALSE(renewed.empty());
}

class TokenEconomyTest : public StateUpdaterTest {
 protected:
  static constexpr int kAssets = 24;

  void SetUp() override {
    StateUpdaterTest::SetUp();
    facade_.reset(UtilsBoss::QueryUtils<IKorvexFacade>());
    ASSERT_TRUE(facade_);
    simulator().SetOAuthClient("economy-client", "economy-secret");
    ASSERT_EQ(facade_->SetClientID(WideString("economy-client")), kSuccess);
    ASSERT_EQ(facade_->SetClientSecret(WideString("economy-secret")), kSuccess);
    for (int index = 0; index < kAssets; ++index) resources_.push_back(StampedAsset("E" + std::to_string(index)));
    // Every answer takes a little while, so the checks overlap on the workers.
    DelayStateRequests("", 20ms);
  }
  void TearDown() override {
    facade_.reset();
    StateUpdaterTest::TearDown();
  }

  // Every resource checked once more, queued as the host's update and
  // watch do, and applied.
  void CheckAll() {
    UIDList all(document());
    for (const UIDRef& resource : resources_) {
      InfoOf(resource)->ReadFromResource();  // forgets the last check time
      all.Append(resource.GetUID());
    }
    InterfacePtr<ILinkUtils> utils(UtilsBoss::QueryUtils<ILinkUtils>());
    ASSERT_TRUE(utils);
    ASSERT_EQ(utils->UpdateResourceStates(all, kTrue), kSuccess);
    session().RunUntilIdle();
    ASSERT_TRUE(Jobs().empty());
  }
  std::size_t Refreshes() {
    std::size_t count = 0;
    for (const korvex_sim::JournalEntry& entry : Journal()) count += entry.path == kRefreshPath;
    return count;
  }
  std::size_t PanelRequests() {
    std::size_t count = 0;
    for (const PanelEvent& event : vchost::KorvexPanel::Events()) count += event.type == "idKorvexSetTokens";
    return count;
  }

  InterfacePtr<IKorvexFacade> facade_;
  std::vector<UIDRef> resources_;
};

TEST_F(TokenEconomyTest, ARefusedRefreshTokenIsSentOnceAndThePanelAskedOnceUntilNewTokensArrive) {
  ASSERT_TRUE(simulator().ExpireAccessToken(accessToken()));
  ASSERT_EQ(facade_->SetRefreshToken(WideString("refresh-token-the-service-never-issued")), kSuccess);
  simulator().ClearJournal();
  vchost::KorvexPanel::ClearEvents();

  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    if (round == 3) {
      // A panel that answers with the tokens it has, the same that failed:
      // no new tokens, so nothing is tried or asked again.
      ASSERT_EQ(facade_->SetAccessToken(WideString(accessToken())), kSuccess);
      ASSERT_EQ(facade_->SetRefreshToken(WideString("refresh-token-the-service-never-issued")), kSuccess);
    }
    CheckAll();
    EXPECT_EQ(Refreshes(), 1u) << "the refused refresh token is not sent again";
    EXPECT_EQ(PanelRequests(), 1u) << "the panel is asked once, not once per link";
    for (const UIDRef& resource : resources_) {
      EXPECT_EQ(ResourceOf(resource)->GetState(), ILinkResource::kInaccessible) << resource.GetUID();
      EXPECT_FALSE(InfoOf(resource)->IsAuthenticated()) << resource.GetUID();
    }
  }

  // The panel pushes new tokens: they are used at once, and a refusal of
  // theirs could ask the panel again.
  const korvex_sim::TokenPair fresh = simulator().IssueTokens();
  ASSERT_EQ(facade_->SetAccessToken(WideString(fresh.accessToken)), kSuccess);
  ASSERT_EQ(facade_->SetRefreshToken(WideString(fresh.refreshToken)), kSuccess);
  CheckAll();
  EXPECT_EQ(Refreshes(), 1u);
  EXPECT_EQ(PanelRequests(), 1u);
  for (const UIDRef& resource : resources_) {
    EXPECT_EQ(ResourceOf(resource)->GetState(), ILinkResource::kAvailable) << resource.GetUID();
    EXPECT_TRUE(InfoOf(resource)->IsAuthenticated()) << resource.GetUID();
  }
  ASSERT_TRUE(simulator().ExpireAccessToken(fresh.accessToken));
  ASSERT_TRUE(simulator().RevokeRefreshToken(fresh.refreshToken));
  CheckAll();
  EXPECT_EQ(Refreshes(), 2u) << "the new refresh token is tried, once";
  EXPECT_EQ(PanelRequests(), 2u) << "and its refusal asks the panel once more";
}

TEST_F(TokenEconomyTest, TheNotFoundAnswersOfDeletedAssetsRenewTheTokenOnceInAll) {
  for (int index = 0; index < 20; ++index) ASSERT_TRUE(simulator().RemoveAsset("E" + std::to_string(index)));
  simulator().ClearJournal();
  vchost::KorvexPanel::ClearEvents();

  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    CheckAll();
    EXPECT_EQ(Refreshes(), 1u) << "one renewal for the first 404, none for the others";
    EXPECT_EQ(PanelRequests(), 0u);
    for (int index = 0; index < kAssets; ++index) {
      EXPECT_EQ(ResourceOf(resources_[index])->GetState(),
                index < 20 ? ILinkResource::kMissing : ILinkResource::kAvailable)
          << index;
    }
  }
  // Each deleted asset was asked at most twice a round: once, and once more
  // with the renewed token when its first request had the old one.
  for (int index = 0; index < 20; ++index) {
    EXPECT_LE(StateRequestsOf("E" + std::to_string(index)), 3u * 2u) << index;
  }
}

}  // namespace
