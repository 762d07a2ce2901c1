/*
 * Checks the journal through a running simulator: which requests are recorded, what their entries
 * hold, and how an entry is tied to its client connection and to its answer. Tests clear the
 * journal before the requests they count, because they find entries by position. ConnectionsSeen
 * uses libcurl directly, since whether a connection is reused depends on how long a handle lives.
 */
#include "SimulatorTest.h"

#include "korvex_sim/UrlEncoding.h"

#include <curl/curl.h>

#include <memory>
#include <set>
#include <utility>

namespace korvex_sim_test {

namespace {

class JournalTest : public SimulatorTest {};

TEST_F(JournalTest, RecordsEveryServiceRequestWithSecretsMasked) {
    simulator_.ClearJournal();
    HttpClient::Get(MetadataURL("A1"), {Bearer(tokens_.accessToken), SubscriptionKey(kSubscriptionKey)});
    HttpClient::Get(Base() + "/nothing/here?x=1");
    Refresh(tokens_.refreshToken);

    const auto entries = simulator_.Journal();
    ASSERT_EQ(entries.size(), 3u);

    const auto& metadata = entries[0];
    EXPECT_EQ(metadata.scheme, "http");
    EXPECT_EQ(metadata.method, "GET");
    EXPECT_EQ(metadata.path, "/api/v4/media/A1/");
    EXPECT_EQ(metadata.query, "versions=0");
    EXPECT_EQ(metadata.status, 200);
    EXPECT_TRUE(metadata.hasAuthorization);
    EXPECT_EQ(metadata.Header("Authorization"), "Bearer ****");
    EXPECT_TRUE(metadata.AuthorizationEquals("Bearer " + tokens_.accessToken));
    // A mismatch must be noticed as well, although both tokens would be displayed with the same
    // mask.
    EXPECT_FALSE(metadata.AuthorizationEquals("Bearer " + tokens_.refreshToken));
    EXPECT_EQ(metadata.Header("Ocp-Apim-Subscription-Key"), "****");
    EXPECT_TRUE(metadata.HeaderEquals("Ocp-Apim-Subscription-Key", kSubscriptionKey));
    for (const auto& header : metadata.headers) {
        EXPECT_EQ(header.value.find(tokens_.accessToken), std::string::npos) << header.name;
        EXPECT_EQ(header.value.find(kSubscriptionKey), std::string::npos) << header.name;
    }

    // A path that nothing serves is recorded all the same, with its 404 and with the query stored
    // without the question mark.
    EXPECT_EQ(entries[1].status, 404);
    EXPECT_EQ(entries[1].query, "x=1");
    EXPECT_FALSE(entries[1].hasAuthorization);

    const auto& grant = entries[2];
    EXPECT_EQ(grant.method, "POST");
    EXPECT_EQ(grant.path, "/v6/authentication/oauth2/token");
    EXPECT_EQ(grant.status, 200);
    // Rebuilds the form the client sent in order to know its size. The refresh token has to be
    // percent-encoded here too, because each escaped character takes three bytes instead of one.
    const std::string body = "grant_type=refresh_token&refresh_token=" + korvex_sim::UrlEncoding::Encode(tokens_.refreshToken) +
                             "&client_id=" + kClientId + "&client_secret=" + kClientSecret;
    EXPECT_EQ(grant.bodySize, body.size());
    EXPECT_EQ(grant.Header("Authorization"), "Basic ****");
    EXPECT_TRUE(grant.HeaderEquals("Content-Type", "application/x-www-form-urlencoded"));
    // Sequence numbers strictly rise, but two requests may fall on the same clock reading, so the
    // times may be equal.
    EXPECT_LT(entries[0].sequence, entries[1].sequence);
    EXPECT_LE(entries[0].time, entries[2].time);
}

// The connections `requests` requests came on, as the journal tells them
// apart; `reuse` sends them all on one libcurl handle, which keeps its
// connection open between requests, else each on a handle of its own.
std::size_t ConnectionsSeen(korvex_sim::Simulator& simulator, int requests, bool reuse) {
    simulator.ClearJournal();
    std::unique_ptr<CURL, void (*)(CURL*)> shared(curl_easy_init(), curl_easy_cleanup);
    for (int index = 0; index < requests; ++index) {
        // A handle of its own is freed at the end of each pass, which closes its connection, so
        // the next request needs a new one. When reusing, the pointer is null and unique_ptr skips
        // the cleanup.
        std::unique_ptr<CURL, void (*)(CURL*)> own(reuse ? nullptr : curl_easy_init(), curl_easy_cleanup);
        CURL* handle = reuse ? shared.get() : own.get();
        curl_easy_setopt(handle, CURLOPT_URL, (simulator.HttpBaseURL() + "/x").c_str());
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        // Sends HEAD, so there is no body that libcurl would write to standard output.
        curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
        EXPECT_EQ(curl_easy_perform(handle), CURLE_OK);
    }
    // Requests on one connection share the client's address and port, so the set keeps one element
    // for each connection.
    std::set<std::pair<std::string, int>> connections;
    for (const auto& entry : simulator.Journal()) {
        EXPECT_EQ(entry.clientAddress, "127.0.0.1");
        EXPECT_GT(entry.clientPort, 0);
        connections.emplace(entry.clientAddress, entry.clientPort);
    }
    return connections.size();
}

TEST_F(JournalTest, EntriesTellTheClientsConnectionsApart) {
    struct Case {
        const char* what;
        std::size_t requestsPerConnection;
        int requests;
        bool reuse;
        std::size_t connections;
    };
    // In the second row the server closes the connection after five requests, so seven take two
    // connections, five on the first and two on the second. With a limit of 100 they all fit on
    // one.
    for (const Case& testCase : {Case{"a handle each", 5, 3, false, 3},
                                 Case{"one handle, closed after 5 requests", 5, 7, true, 2},
                                 Case{"one handle, 100 requests a connection", 100, 7, true, 1}}) {
        SCOPED_TRACE(testCase.what);
        // The limit is an option of Start, so the simulator started by the fixture has to stop
        // before each case.
        simulator_.Stop();
        korvex_sim::SimulatorOptions options;
        options.requestsPerConnection = testCase.requestsPerConnection;
        std::string error;
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
        EXPECT_EQ(ConnectionsSeen(simulator_, testCase.requests, testCase.reuse), testCase.connections);
    }
}

TEST_F(JournalTest, AnswersNameTheirJournalEntry) {
    simulator_.ClearJournal();
    const HttpResponse response = HttpClient::Get(Base() + "/x");
    const auto entries = simulator_.Journal();
    ASSERT_EQ(entries.size(), 1u);
    // The header carries the entry's sequence number, which lets a client find its own request in
    // the journal.
    EXPECT_EQ(response.Header("X-Korvex-Sim-Request"), std::to_string(entries[0].sequence));
}

TEST_F(JournalTest, FaultedRequestsAreRecordedDroppedOnesWithoutStatus) {
    korvex_sim::Fault stall;
    stall.kind = korvex_sim::FaultKind::Stall;
    stall.pathPrefix = "/stalled";
    ASSERT_NE(simulator_.AddFault(stall), 0u);
    korvex_sim::Fault status;
    // The kind is left at its default, which has to be a status fault for the 418 below to appear.
    status.status = 418;
    status.pathPrefix = "/teapot";
    ASSERT_NE(simulator_.AddFault(status), 0u);
    simulator_.ClearJournal();
    HttpClient::Get(Base() + "/stalled");
    HttpClient::Get(Base() + "/teapot");
    const auto entries = simulator_.Journal();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, "/stalled");
    // A dropped request never got an answer, so its entry keeps status 0; the injected 418 was
    // sent and is recorded.
    EXPECT_EQ(entries[0].status, 0);
    EXPECT_EQ(entries[1].status, 418);
}

TEST_F(JournalTest, ControlRequestsAreNotRecordedAndClearEmptiesIt) {
    HttpClient::Get(Base() + "/_control/health");
    HttpClient::Get(Base() + "/_control/journal");
    for (const auto& entry : simulator_.Journal()) {
        // A result other than 0 means that the path does not start with the control prefix.
        EXPECT_NE(entry.path.rfind("/_control", 0), 0u) << entry.path;
    }
    // This puts at least one entry in the journal, so finding it empty after ClearJournal proves
    // something.
    HttpClient::Get(Base() + "/x");
    EXPECT_FALSE(simulator_.Journal().empty());
    simulator_.ClearJournal();
    EXPECT_TRUE(simulator_.Journal().empty());
}

} // namespace

} // namespace korvex_sim_test
