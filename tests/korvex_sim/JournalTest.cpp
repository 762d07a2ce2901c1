#include "SimulatorTest.h"

#include "korvex_sim/UrlEncoding.h"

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
    EXPECT_FALSE(metadata.AuthorizationEquals("Bearer " + tokens_.refreshToken));
    EXPECT_EQ(metadata.Header("Ocp-Apim-Subscription-Key"), "****");
    EXPECT_TRUE(metadata.HeaderEquals("Ocp-Apim-Subscription-Key", kSubscriptionKey));
    for (const auto& header : metadata.headers) {
        EXPECT_EQ(header.value.find(tokens_.accessToken), std::string::npos) << header.name;
        EXPECT_EQ(header.value.find(kSubscriptionKey), std::string::npos) << header.name;
    }

    EXPECT_EQ(entries[1].status, 404);
    EXPECT_EQ(entries[1].query, "x=1");
    EXPECT_FALSE(entries[1].hasAuthorization);

    const auto& grant = entries[2];
    EXPECT_EQ(grant.method, "POST");
    EXPECT_EQ(grant.path, "/v6/authentication/oauth2/token");
    EXPECT_EQ(grant.status, 200);
    const std::string body = "grant_type=refresh_token&refresh_token=" + korvex_sim::UrlEncoding::Encode(tokens_.refreshToken) +
                             "&client_id=" + kClientId + "&client_secret=" + kClientSecret;
    EXPECT_EQ(grant.bodySize, body.size());
    EXPECT_EQ(grant.Header("Authorization"), "Basic ****");
    EXPECT_TRUE(grant.HeaderEquals("Content-Type", "application/x-www-form-urlencoded"));
    EXPECT_LT(entries[0].sequence, entries[1].sequence);
    EXPECT_LE(entries[0].time, entries[2].time);
}

TEST_F(JournalTest, AnswersNameTheirJournalEntry) {
    simulator_.ClearJournal();
    const HttpResponse response = HttpClient::Get(Base() + "/x");
    const auto entries = simulator_.Journal();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(response.Header("X-Korvex-Sim-Request"), std::to_string(entries[0].sequence));
}

TEST_F(JournalTest, FaultedRequestsAreRecordedDroppedOnesWithoutStatus) {
    korvex_sim::Fault stall;
    stall.kind = korvex_sim::FaultKind::Stall;
    stall.pathPrefix = "/stalled";
    ASSERT_NE(simulator_.AddFault(stall), 0u);
    korvex_sim::Fault status;
    status.status = 418;
    status.pathPrefix = "/teapot";
    ASSERT_NE(simulator_.AddFault(status), 0u);
    simulator_.ClearJournal();
    HttpClient::Get(Base() + "/stalled");
    HttpClient::Get(Base() + "/teapot");
    const auto entries = simulator_.Journal();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, "/stalled");
    EXPECT_EQ(entries[0].status, 0);
    EXPECT_EQ(entries[1].status, 418);
}

TEST_F(JournalTest, ControlRequestsAreNotRecordedAndClearEmptiesIt) {
    HttpClient::Get(Base() + "/_control/health");
    HttpClient::Get(Base() + "/_control/journal");
    for (const auto& entry : simulator_.Journal()) {
        EXPECT_NE(entry.path.rfind("/_control", 0), 0u) << entry.path;
    }
    HttpClient::Get(Base() + "/x");
    EXPECT_FALSE(simulator_.Journal().empty());
    simulator_.ClearJournal();
    EXPECT_TRUE(simulator_.Journal().empty());
}

} // namespace

} // namespace korvex_sim_test
