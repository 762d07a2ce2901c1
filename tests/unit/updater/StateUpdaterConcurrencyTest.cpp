// A document of a thousand asset links checked at once on the work
// manager's workers while the access token expires half way: one refresh,
// every check applied, no job left.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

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

}  // namespace
