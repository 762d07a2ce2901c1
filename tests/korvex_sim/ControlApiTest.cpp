#include "SimulatorTest.h"

#include <nlohmann/json.hpp>

namespace korvex_sim_test {

namespace {

using Json = nlohmann::json;

class ControlApiTest : public SimulatorTest {
protected:
    HttpResponse Control(const std::string& method, const std::string& path, const Json& body = Json::object()) const {
        HttpRequest request;
        request.method = method;
        request.url = Base() + "/_control" + path;
        request.body = body.dump();
        request.hasBody = method != "GET" && method != "DELETE";
        request.headers = {"Content-Type: application/json"};
        return HttpClient::Perform(request);
    }

    static Json Parse(const HttpResponse& response) { return Json::parse(response.body, nullptr, false); }
};

TEST_F(ControlApiTest, AssetLifecycle) {
    const Json asset = {{"id", "C1"},           {"name", "c1.png"},        {"originalBase64", "AAECAw=="},
                        {"lowResolution", "low"}, {"extension", "png"},    {"dateModified", "2023-01-02T03:04:05Z"}};
    ASSERT_EQ(Control("POST", "/assets", asset).status, 200);
    const auto stored = simulator_.FindAsset("C1");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->original, std::string("\x00\x01\x02\x03", 4));
    EXPECT_EQ(stored->lowResolution, "low");

    ASSERT_EQ(Control("PATCH", "/assets/C1", Json{{"fileSize", 99}, {"dateModified", "2023-02-02T00:00:00Z"}}).status, 200);
    const HttpResponse metadata = HttpClient::Get(MetadataURL("C1"), {Bearer(tokens_.accessToken)});
    EXPECT_NE(metadata.body.find("\"fileSize\":99,"), std::string::npos) << metadata.body;
    EXPECT_NE(metadata.body.find("\"dateModified\":\"2023-02-02T00:00:00Z\""), std::string::npos);
    EXPECT_EQ(Parse(Control("GET", "/assets/C1")).at("fileSize"), 99);

    ASSERT_EQ(Control("DELETE", "/assets/C1").status, 200);
    EXPECT_EQ(Control("GET", "/assets/C1").status, 404);
    EXPECT_EQ(Control("DELETE", "/assets/C1").status, 400);
}

TEST_F(ControlApiTest, MalformedRequestsAre400) {
    struct Case {
        const char* name;
        const char* method;
        const char* path;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"not json", "POST", "/assets", "{not json"},
        {"array body", "POST", "/assets", "[]"},
        {"id missing", "POST", "/assets", "{\"name\":\"x\"}"},
        {"bad id", "POST", "/assets", "{\"id\":\"a/b\"}"},
        {"bad base64", "POST", "/assets", "{\"id\":\"x\",\"originalBase64\":\"@@@\"}"},
        {"wrong type", "POST", "/assets", "{\"id\":\"x\",\"fileSize\":\"big\"}"},
        {"unknown fault", "POST", "/faults", "{\"kind\":\"meteor\"}"},
        {"empty chain", "POST", "/faults", "{\"kind\":\"redirect\",\"redirects\":0}"},
        {"bad web date", "POST", "/web", "{\"path\":\"/p\",\"lastModified\":\"yesterday\"}"},
        {"reserved web path", "POST", "/web", "{\"path\":\"/api/v4/media/x\"}"},
        {"clock without seconds", "POST", "/clock/advance", "{}"},
    };
    for (const auto& testCase : cases) {
        HttpRequest request;
        request.method = testCase.method;
        request.url = Base() + "/_control" + testCase.path;
        request.body = testCase.body;
        request.hasBody = true;
        const HttpResponse response = HttpClient::Perform(request);
        EXPECT_EQ(response.status, 400) << testCase.name << ": " << response.body;
        EXPECT_EQ(Parse(response).value("ok", true), false) << testCase.name;
    }
}

TEST_F(ControlApiTest, TokensIssuedExpiredAndRevokedOverHttp) {
    const Json issued = Parse(Control("POST", "/tokens"));
    const std::string access = issued.at("access_token");
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer(access)}).status, 200);
    ASSERT_EQ(Control("POST", "/tokens/expire", Json{{"accessToken", access}}).status, 200);
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer(access)}).status, 401);

    ASSERT_EQ(Control("POST", "/tokens", Json{{"accessToken", "at-known"}, {"refreshToken", "rt-known"}}).status, 200);
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer("at-known")}).status, 200);
    ASSERT_EQ(Control("POST", "/tokens/revoke", Json{{"accessToken", "at-known"}, {"refreshToken", "rt-known"}}).status, 200);
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer("at-known")}).status, 401);
    EXPECT_EQ(Refresh("rt-known").status, 400);
    EXPECT_EQ(Control("POST", "/tokens/revoke", Json{{"accessToken", "at-never"}}).status, 400);

    ASSERT_EQ(Control("POST", "/tokens/expire", Json{{"allAccessTokens", true}}).status, 200);
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer(tokens_.accessToken)}).status, 401);
}

TEST_F(ControlApiTest, CredentialsAndClockOverHttp) {
    ASSERT_EQ(Control("PUT", "/oauth/client", Json{{"clientId", "cid"}, {"clientSecret", "csecret"}}).status, 200);
    EXPECT_EQ(Refresh(tokens_.refreshToken).status, 401);
    const HttpResponse granted = Refresh(tokens_.refreshToken, "cid", "csecret");
    ASSERT_EQ(granted.status, 200);

    ASSERT_EQ(Control("PUT", "/subscription-key", Json{{"key", "k2"}}).status, 200);
    const HttpResponse withNewKey =
        HttpClient::Get(DownloadURL("A1"), {Bearer(tokens_.accessToken), SubscriptionKey("k2")});
    EXPECT_NE(withNewKey.body.find("\"filetype\":\""), std::string::npos);

    ASSERT_EQ(Control("PUT", "/settings", Json{{"accessTokenLifetimeSeconds", 10}}).status, 200);
    const std::string access = Parse(Control("POST", "/tokens")).at("access_token");
    ASSERT_EQ(Control("POST", "/clock/advance", Json{{"seconds", 10}}).status, 200);
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer(access)}).status, 401);
}

TEST_F(ControlApiTest, WorkflowAndWebContentOverHttp) {
    ASSERT_EQ(Control("POST", "/workflow/jobs/J9/media",
                      Json{{"mediaId", "M9"}, {"fileName", "f.indd"}, {"content", "abc"}, {"version", 4}})
                  .status,
              200);
    const HttpResponse list = HttpClient::Get(Base() + "/api/workflow/jobs/J9/media", {Bearer(tokens_.accessToken)});
    EXPECT_NE(list.body.find("\"version\": 4,"), std::string::npos) << list.body;
    ASSERT_EQ(Control("DELETE", "/workflow/jobs/J9").status, 200);
    EXPECT_EQ(HttpClient::Get(Base() + "/api/workflow/jobs/J9/media", {Bearer(tokens_.accessToken)}).status, 404);

    ASSERT_EQ(Control("POST", "/web",
                      Json{{"path", "/w/a.txt"}, {"content", "hello"}, {"contentType", "text/plain"},
                           {"lastModified", "Wed, 01 May 2024 10:00:00 GMT"}})
                  .status,
              200);
    const HttpResponse page = HttpClient::Get(Base() + "/w/a.txt");
    EXPECT_EQ(page.body, "hello");
    EXPECT_EQ(page.Header("Last-Modified"), "Wed, 01 May 2024 10:00:00 GMT");
    ASSERT_EQ(Control("POST", "/web", Json{{"path", "/w/old"}, {"redirect", {{"status", 301}, {"location", "/w/a.txt"}}}})
                  .status,
              200);
    EXPECT_EQ(HttpClient::Get(Base() + "/w/old").Header("Location"), Base() + "/w/a.txt");
    ASSERT_EQ(Control("DELETE", "/web?path=%2Fw%2Fa.txt").status, 200);
    EXPECT_EQ(HttpClient::Get(Base() + "/w/a.txt").status, 404);
}

TEST_F(ControlApiTest, FaultsAndJournalOverHttp) {
    const Json added = Parse(Control("POST", "/faults", Json{{"kind", "status"}, {"status", 502}, {"pathPrefix", "/z"}}));
    EXPECT_GT(added.at("id").get<int>(), 0);
    ASSERT_EQ(Control("DELETE", "/journal").status, 200);
    EXPECT_EQ(HttpClient::Get(Base() + "/z", {Bearer("secret-token")}).status, 502);
    const Json journal = Parse(Control("GET", "/journal"));
    ASSERT_EQ(journal.at("entries").size(), 1u);
    const Json& entry = journal.at("entries").at(0);
    EXPECT_EQ(entry.at("path"), "/z");
    EXPECT_EQ(entry.at("status"), 502);
    EXPECT_EQ(entry.at("hasAuthorization"), true);
    EXPECT_EQ(journal.dump().find("secret-token"), std::string::npos);

    ASSERT_EQ(Control("POST", "/faults", Json{{"kind", "status"}, {"status", 502}, {"times", -1}}).status, 200);
    ASSERT_EQ(Control("DELETE", "/faults").status, 200);
    EXPECT_EQ(HttpClient::Get(Base() + "/z").status, 404);
}

} // namespace

} // namespace korvex_sim_test
