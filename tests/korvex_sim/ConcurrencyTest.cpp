/*
 * Puts the simulator under parallel requests and checks that its shared state stays consistent.
 * One test races several threads for a single refresh token; the other changes an asset while
 * readers fetch its metadata. Worker threads only add to atomic counters, and the counters are
 * judged after the threads are joined.
 */
#include "SimulatorTest.h"

#include <atomic>
#include <thread>

namespace korvex_sim_test {

namespace {

class ConcurrencyTest : public SimulatorTest {};

TEST_F(ConcurrencyTest, OneRefreshTokenRedeemedConcurrentlyGrantsExactlyOnce) {
    constexpr int kThreads = 8;
    std::atomic<int> granted{0};
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (int index = 0; index < kThreads; ++index) {
        threads.emplace_back([&] {
            // All threads send the same token. The status picks the counter, so every thread adds
            // to exactly one of the two, and the expected split is 1 and 7.
            const long status = Refresh(tokens_.refreshToken).status;
            (status == 200 ? granted : refused).fetch_add(1);
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(granted.load(), 1);
    EXPECT_EQ(refused.load(), kThreads - 1);
}

TEST_F(ConcurrencyTest, ChangesWhileServingKeepAnswersWhole) {
    std::atomic<bool> running{true};
    std::thread changer([&] {
        for (int round = 0; running.load(); ++round) {
            // The size alternates between 1000 and 2000, so a reader can name every value that is
            // legal at any moment.
            const std::size_t size = round % 2 == 0 ? 1000 : 2000;
            simulator_.ChangeAsset("A1", [size](korvex_sim::Asset& asset) { asset.original = std::string(size, 'c'); });
            // The results are dropped; these calls only make token and journal access compete with
            // the requests being served.
            simulator_.IssueTokens();
            simulator_.Journal();
        }
    });
    std::vector<std::thread> readers;
    std::atomic<int> torn{0};
    for (int index = 0; index < 4; ++index) {
        readers.emplace_back([&] {
            for (int request = 0; request < 25; ++request) {
                const HttpResponse response = HttpClient::Get(MetadataURL("A1"), {Bearer(tokens_.accessToken)});
                // 2048 is the sample's size before the first change. The comma in each pattern
                // ends the number, so 10000 would not pass as 1000.
                const bool whole = response.status == 200 && (response.body.find("\"fileSize\":1000,") != std::string::npos ||
                                                              response.body.find("\"fileSize\":2000,") != std::string::npos ||
                                                              response.body.find("\"fileSize\":2048,") != std::string::npos);
                if (!whole) {
                    torn.fetch_add(1);
                }
            }
        });
    }
    for (auto& reader : readers) {
        reader.join();
    }
    // The changer runs until the readers have finished, so every read overlaps with changes. The
    // flag must be cleared before the join, or the join would never return.
    running.store(false);
    changer.join();
    EXPECT_EQ(torn.load(), 0);
    // Four readers with 25 requests each make 100 entries at least; a lost entry would show here.
    EXPECT_GE(simulator_.Journal().size(), 100u);
}

} // namespace

} // namespace korvex_sim_test
