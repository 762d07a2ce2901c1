/*
 * Puts the simulator under parallel load and checks three promises: a refresh token is granted
 * once, many open connections are served together, and answers stay consistent while assets
 * change. Worker threads count their results in atomics and leave the assertions to the main
 * thread, which makes them after joining the workers. The simulator's journal serves as the second
 * witness, showing how many requests arrived and over which client ports.
 */
#include "SimulatorTest.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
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
            // All eight threads send the same token. If checking and spending it were not one
            // atomic step, two of them could both get 200.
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

// 64 clients each keep one connection open: every one is answered while
// all of them hold their connections, and each client's second request
// goes over its first connection (the server closed none of them while the
// others waited for a thread). Too few threads show as clients served only
// once earlier connections timed out, and as new connections for the
// second requests.
TEST_F(ConcurrencyTest, SixtyFourKeptAliveClientsAreServedAtOnce) {
    constexpr int kClients = 64;
    // The fixture's simulator is already running, so it is stopped before it is started with other
    // options. The URL is read after the restart, as the base address belongs to the new run.
    simulator_.Stop();
    korvex_sim::SimulatorOptions options;
    options.requestsPerConnection = 10;
    std::string error;
    ASSERT_TRUE(simulator_.Start(options, &error)) << error;
    // The count below is exact, so the journal has to start empty.
    simulator_.ClearJournal();
    const std::string url = simulator_.HttpBaseURL() + "/x";
    std::mutex mutex;
    std::condition_variable allAnswered;
    int answered = 0;
    std::atomic<int> failures{0};
    std::vector<std::thread> clients;
    for (int index = 0; index < kClients; ++index) {
        clients.emplace_back([&] {
            std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), curl_easy_cleanup);
            curl_easy_setopt(handle.get(), CURLOPT_URL, url.c_str());
            // Keeps libcurl from using signals for timeouts, which is not safe with many threads.
            curl_easy_setopt(handle.get(), CURLOPT_NOSIGNAL, 1L);
            // Sends HEAD, so there is no body that libcurl would write to standard output. The
            // status of /x does not matter: without CURLOPT_FAILONERROR an HTTP error still counts
            // as CURLE_OK.
            curl_easy_setopt(handle.get(), CURLOPT_NOBODY, 1L);
            curl_easy_setopt(handle.get(), CURLOPT_TIMEOUT, 60L);
            if (curl_easy_perform(handle.get()) != CURLE_OK) failures.fetch_add(1);
            {
                std::unique_lock lock(mutex);
                // Acts as a barrier: each client counts itself, even after a failure, and waits
                // until all 64 have done so. The time limit keeps a stuck client from hanging the
                // test.
                ++answered;
                allAnswered.notify_all();
                allAnswered.wait_for(lock, std::chrono::seconds(60), [&] { return answered == kClients; });
            }
            // Uses the same handle, because libcurl keeps the open connection in it.
            if (curl_easy_perform(handle.get()) != CURLE_OK) failures.fetch_add(1);
        });
    }
    for (auto& client : clients) {
        client.join();
    }
    EXPECT_EQ(failures.load(), 0);
    const auto entries = simulator_.Journal();
    ASSERT_EQ(entries.size(), 2u * kClients);
    std::set<int> ports;
    for (const auto& entry : entries) {
        EXPECT_NE(entry.status, 0) << "every request was answered";
        ports.insert(entry.clientPort);
    }
    // A client that had to reconnect would normally come from another port, giving more than 64
    // distinct ports for the 128 requests.
    EXPECT_EQ(ports.size(), static_cast<std::size_t>(kClients)) << "one connection per client, kept for its second request";
}

TEST_F(ConcurrencyTest, ChangesWhileServingKeepAnswersWhole) {
    std::atomic<bool> running{true};
    std::thread changer([&] {
        for (int round = 0; running.load(); ++round) {
            // The size alternates between 1000 and 2000, so a reader can meet either, or 2048 if
            // it comes before the first change.
            const std::size_t size = round % 2 == 0 ? 1000 : 2000;
            simulator_.ChangeAsset("A1", [size](korvex_sim::Asset& asset) { asset.original = std::string(size, 'c'); });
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
                // The comma belongs to the search: without it a wrong size such as 10000 would
                // pass as 1000.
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
    // The changer is stopped only after the readers are done, so that changes go on during all of
    // their requests.
    running.store(false);
    changer.join();
    EXPECT_EQ(torn.load(), 0);
    // Four readers with 25 requests each make 100. More entries are allowed, fewer would mean lost
    // ones.
    EXPECT_GE(simulator_.Journal().size(), 100u);
}

} // namespace

} // namespace korvex_sim_test
