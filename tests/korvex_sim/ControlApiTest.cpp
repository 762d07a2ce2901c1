/*
 * Tests the control interface under /_control, through which a test program in another process can
 * steer the simulator. A typical test changes something with Control, then looks for the effect on
 * the public endpoints or in simulator_, so a 200 from the control call is never the only
 * evidence. A table of bad requests checks that refusals are 400 with a readable reason and leave
 * the state alone. The remaining tests cover tokens, credentials, the clock, workflow and web
 * content, faults and the journal.
 */
#include "SimulatorTest.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace korvex_sim_test {

namespace {

using Json = nlohmann::json;

class ControlApiTest : public SimulatorTest {
protected:
    // Sends one control request and returns the answer unchecked. The body is always filled in,
    // but hasBody marks it as absent for GET and DELETE; for other methods the default is an empty
    // JSON object.
    HttpResponse Control(const std::string& method, const std::string& path, const Json& body = Json::object()) const {
        HttpRequest request;
        request.method = method;
        request.url = Base() + "/_control" + path;
        request.body = body.dump();
        request.hasBody = method != "GET" && method != "DELETE";
        request.headers = {"Content-Type: application/json"};
        return HttpClient::Perform(request);
    }

    // The false turns off exceptions, so a body that is not JSON gives a discarded value here
    // instead of an exception from the parser.
    static Json Parse(const HttpResponse& response) { return Json::parse(response.body, nullptr, false); }
};

TEST_F(ControlApiTest, AssetLifecycle) {
    const Json asset = {{"id", "C1"},           {"name", "c1.png"},        {"originalBase64", "AAECAw=="},
                        {"lowResolution", "low"}, {"extension", "png"},    {"dateModified", "2023-01-02T03:04:05Z"}};
    ASSERT_EQ(Control("POST", "/assets", asset).status, 200);
    const auto stored = simulator_.FindAsset("C1");
    ASSERT_TRUE(stored.has_value());
    // The length is given because the first byte is zero; built from the pointer alone the
    // expected string would be empty.
    EXPECT_EQ(stored->original, std::string("\x00\x01\x02\x03", 4));
    EXPECT_EQ(stored->lowResolution, "low");

    // The original has only four bytes, so a reported 99 shows that an explicit fileSize wins over
    // the real length. The given date is also kept, where a change without one sets a new date.
    ASSERT_EQ(Control("PATCH", "/assets/C1", Json{{"fileSize", 99}, {"dateModified", "2023-02-02T00:00:00Z"}}).status, 200);
    const HttpResponse metadata = HttpClient::Get(MetadataURL("C1"), {Bearer(tokens_.accessToken)});
    EXPECT_NE(metadata.body.find("\"fileSize\":99,"), std::string::npos) << metadata.body;
    EXPECT_NE(metadata.body.find("\"dateModified\":\"2023-02-02T00:00:00Z\""), std::string::npos);
    EXPECT_EQ(Parse(Control("GET", "/assets/C1")).at("fileSize"), 99);

    ASSERT_EQ(Control("DELETE", "/assets/C1").status, 200);
    EXPECT_EQ(Control("GET", "/assets/C1").status, 404);
    // Deleting an asset that is gone is a bad request, 400, while reading it is 404.
    EXPECT_EQ(Control("DELETE", "/assets/C1").status, 400);
}

// Each refusal carries the simulator's own words naming what is wrong, never
// a library's exception text, and stores nothing.
TEST_F(ControlApiTest, MalformedRequestsAre400WithAPlainReason) {
    // One bad request. The body is raw text and not Json, since some rows are not valid JSON or
    // not an object.
    struct Case {
        const char* name;
        const char* method;
        const char* path;
        std::string body;
        const char* error;   // the reason given, in part
    };
    // Several numbers sit just past a limit. 18446744073709551615 is 2^64 - 1, too large for a
    // signed 64-bit value. 4294967297 is 2^32 + 1 and would turn into a harmless 1 if it were cut
    // to 32 bits. 1048577 is one byte more than a MiB. 9223372036854775807 is the largest signed
    // 64-bit value, which overflows as soon as it is added to a positive time or converted to a
    // finer unit.
    const std::vector<Case> cases = {
        {"not json", "POST", "/assets", "{not json", "body is not a JSON object"},
        {"array body", "POST", "/assets", "[]", "body is not a JSON object"},
        {"id missing", "POST", "/assets", "{\"name\":\"x\"}", "member missing: id"},
        {"id not a text", "POST", "/assets", "{\"id\":7}", "id must be a text"},
        {"bad id", "POST", "/assets", "{\"id\":\"a/b\"}", "asset rejected"},
        {"bad base64", "POST", "/assets", "{\"id\":\"x\",\"originalBase64\":\"@@@\"}", "originalBase64 is not base64"},
        {"size not a number", "POST", "/assets", "{\"id\":\"x\",\"fileSize\":\"big\"}", "fileSize must be a whole number"},
        {"negative size", "POST", "/assets", "{\"id\":\"x\",\"fileSize\":-1}", "fileSize is out of range"},
        {"fractional size", "POST", "/assets", "{\"id\":\"x\",\"fileSize\":1.5}", "fileSize must be a whole number"},
        {"size beyond 64 bits", "POST", "/assets", "{\"id\":\"x\",\"fileSize\":18446744073709551615}",
         "fileSize is out of range"},
        {"negative size in a change", "PATCH", "/assets/A1", "{\"fileSize\":-5}", "fileSize is out of range"},
        {"negative media size", "POST", "/workflow/jobs/J/media",
         "{\"mediaId\":\"M\",\"fileName\":\"f.pdf\",\"fileSize\":-1}", "fileSize is out of range"},
        {"unknown fault", "POST", "/faults", "{\"kind\":\"meteor\"}", "unknown fault kind: meteor"},
        {"empty chain", "POST", "/faults", "{\"kind\":\"redirect\",\"redirects\":0}", "fault rejected"},
        {"chain beyond the hop route", "POST", "/faults", "{\"kind\":\"redirect\",\"redirects\":1000000}",
         "fault rejected"},
        {"times beyond int", "POST", "/faults", "{\"kind\":\"status\",\"times\":4294967297}", "times is out of range"},
        {"negative keep bytes", "POST", "/faults", "{\"kind\":\"truncate\",\"keepBytes\":-1}", "keepBytes is out of range"},
        {"drip of nothing a second", "POST", "/faults", "{\"kind\":\"drip\",\"bytesPerSecond\":0}", "fault rejected"},
        {"drip beyond a MiB a second", "POST", "/faults", "{\"kind\":\"drip\",\"bytesPerSecond\":1048577}",
         "fault rejected"},
        {"endless delay", "POST", "/faults", "{\"kind\":\"delay\",\"durationMs\":9223372036854775807}", "fault rejected"},
        {"bad web date", "POST", "/web", "{\"path\":\"/p\",\"lastModified\":\"yesterday\"}", "not an HTTP date"},
        {"redirect not an object", "POST", "/web", "{\"path\":\"/p\",\"redirect\":3}", "redirect must be a JSON object"},
        {"reserved web path", "POST", "/web", "{\"path\":\"/api/v4/media/x\"}", "resource rejected"},
        {"clock without seconds", "POST", "/clock/advance", "{}", "member missing: seconds"},
        {"clock backwards", "POST", "/clock/advance", "{\"seconds\":-1}", "seconds is out of range"},
        {"clock seconds a text", "POST", "/clock/advance", "{\"seconds\":\"10\"}", "seconds must be a whole number"},
        {"clock overflow", "POST", "/clock/advance", "{\"seconds\":9223372036854775807}", "seconds is out of range"},
        {"clock past the last date", "POST", "/clock/advance", "{\"seconds\":253402300799}", "cannot move past"},
        {"negative lifetime", "PUT", "/settings", "{\"accessTokenLifetimeSeconds\":-1}", "out of range"},
        {"flag not a boolean", "POST", "/tokens/expire", "{\"allAccessTokens\":\"yes\"}", "allAccessTokens must be true or false"},
        {"token not a text", "POST", "/tokens/revoke", "{\"accessToken\":[]}", "accessToken must be a text"},
    };
    for (const auto& testCase : cases) {
        // Built by hand, because Control would serialize the body as JSON and so could not send
        // "{not json".
        HttpRequest request;
        request.method = testCase.method;
        request.url = Base() + "/_control" + testCase.path;
        request.body = testCase.body;
        request.hasBody = true;
        const HttpResponse response = HttpClient::Perform(request);
        EXPECT_EQ(response.status, 400) << testCase.name << ": " << response.body;
        const Json json = Parse(response);
        // The default is true, so an answer without the ok member fails as well.
        EXPECT_EQ(json.value("ok", true), false) << testCase.name;
        const std::string error = json.value("error", "");
        EXPECT_NE(error.find(testCase.error), std::string::npos) << testCase.name << ": " << error;
        // nlohmann's exception texts contain "json.exception", so finding it would mean that a
        // library message was passed on.
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << testCase.name << ": " << error;
    }
    // x is the id used by the rows with bad base64 or a bad size. Finding it would mean that an
    // asset was stored before all of its members had been checked.
    EXPECT_FALSE(simulator_.FindAsset("x").has_value());
    // The refused PATCH aimed at A1, so its size must still be that of the sample's bytes.
    EXPECT_EQ(simulator_.FindAsset("A1")->ReportedFileSize(), SampleAsset().original.size());
    // Neither the refused advances nor the refused lifetime changed anything:
    // the fixture's token, valid for an hour, still works.
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer(tokens_.accessToken)}).status, 200);
    // This token is issued after the refused settings change, so it shows which lifetime is in
    // force. At 3599 seconds it has one second of its hour left; a shorter lifetime would give
    // 401.
    const std::string issued = Parse(Control("POST", "/tokens")).at("access_token");
    ASSERT_EQ(Control("POST", "/clock/advance", Json{{"seconds", 3599}}).status, 200);
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer(issued)}).status, 200);
}

TEST_F(ControlApiTest, TokensIssuedExpiredAndRevokedOverHttp) {
    // Without token values in the body the simulator makes them up. Further down the caller
    // supplies both, which lets a test use tokens it knows beforehand.
    const Json issued = Parse(Control("POST", "/tokens"));
    const std::string access = issued.at("access_token");
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer(access)}).status, 200);
    ASSERT_EQ(Control("POST", "/tokens/expire", Json{{"accessToken", access}}).status, 200);
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer(access)}).status, 401);

    ASSERT_EQ(Control("POST", "/tokens", Json{{"accessToken", "at-known"}, {"refreshToken", "rt-known"}}).status, 200);
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer("at-known")}).status, 200);
    ASSERT_EQ(Control("POST", "/tokens/revoke", Json{{"accessToken", "at-known"}, {"refreshToken", "rt-known"}}).status, 200);
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer("at-known")}).status, 401);
    // A revoked refresh token gives 400, while wrong client credentials give 401, as the next test
    // shows.
    EXPECT_EQ(Refresh("rt-known").status, 400);
    // Revoking a token that was never issued is refused, so a mistyped token in a test does not
    // pass unnoticed.
    EXPECT_EQ(Control("POST", "/tokens/revoke", Json{{"accessToken", "at-never"}}).status, 400);

    // The flag also reaches the fixture's own token, which no request above had named.
    ASSERT_EQ(Control("POST", "/tokens/expire", Json{{"allAccessTokens", true}}).status, 200);
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer(tokens_.accessToken)}).status, 401);
}

TEST_F(ControlApiTest, CredentialsAndClockOverHttp) {
    ASSERT_EQ(Control("PUT", "/oauth/client", Json{{"clientId", "cid"}, {"clientSecret", "csecret"}}).status, 200);
    // Refresh uses the old client credentials unless told otherwise, hence the 401. The same
    // refresh token is granted right after with the new ones, so a failed client check does not
    // spend it.
    EXPECT_EQ(Refresh(tokens_.refreshToken).status, 401);
    const HttpResponse granted = Refresh(tokens_.refreshToken, "cid", "csecret");
    ASSERT_EQ(granted.status, 200);

    ASSERT_EQ(Control("PUT", "/subscription-key", Json{{"key", "k2"}}).status, 200);
    const HttpResponse withNewKey =
        HttpClient::Get(DownloadURL("A1"), {Bearer(tokens_.accessToken), SubscriptionKey("k2")});
    // The filetype member appears only with a valid key, so its presence shows that k2 is in
    // force. It also shows that the old access token outlived the refresh.
    EXPECT_NE(withNewKey.body.find("\"filetype\":\""), std::string::npos);

    // The lifetime is set before the token is issued. Advancing by the full 10 seconds is enough
    // for a 401, as the end is exclusive.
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
    // The search needs the space after the colon. This list is spelled differently from the asset
    // metadata, where the number follows the colon directly.
    EXPECT_NE(list.body.find("\"version\": 4,"), std::string::npos) << list.body;
    // Removes the whole job and not just its media, so the list becomes a 404 and not an empty
    // answer.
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
    // The location was given as a path and comes back as an absolute URL with the base in front.
    // The check relies on Get returning the redirect itself and not following it.
    EXPECT_EQ(HttpClient::Get(Base() + "/w/old").Header("Location"), Base() + "/w/a.txt");
    // The path travels in the query, so its slashes are percent-encoded: %2Fw%2Fa.txt stands for
    // /w/a.txt.
    ASSERT_EQ(Control("DELETE", "/web?path=%2Fw%2Fa.txt").status, 200);
    EXPECT_EQ(HttpClient::Get(Base() + "/w/a.txt").status, 404);
}

TEST_F(ControlApiTest, FaultsAndJournalOverHttp) {
    const Json added = Parse(Control("POST", "/faults", Json{{"kind", "status"}, {"status", 502}, {"pathPrefix", "/z"}}));
    EXPECT_GT(added.at("id").get<int>(), 0);
    // Clears what came before, so that exactly one entry can be expected.
    ASSERT_EQ(Control("DELETE", "/journal").status, 200);
    EXPECT_EQ(HttpClient::Get(Base() + "/z", {Bearer("secret-token")}).status, 502);
    const Json journal = Parse(Control("GET", "/journal"));
    // Only the request to /z is listed; neither the call that cleared the journal nor the one
    // reading it adds an entry to this answer.
    ASSERT_EQ(journal.at("entries").size(), 1u);
    const Json& entry = journal.at("entries").at(0);
    EXPECT_EQ(entry.at("path"), "/z");
    EXPECT_EQ(entry.at("status"), 502);
    EXPECT_EQ(entry.at("hasAuthorization"), true);
    EXPECT_EQ(entry.at("clientAddress"), "127.0.0.1");
    EXPECT_GT(entry.at("clientPort").get<int>(), 0);
    // The journal records that an Authorization header was present but must not repeat its value,
    // so the whole text is searched for the token.
    EXPECT_EQ(journal.dump().find("secret-token"), std::string::npos);

    // This fault names no path, yet the DELETE that follows has to get through for faults to be
    // removable over HTTP.
    ASSERT_EQ(Control("POST", "/faults", Json{{"kind", "status"}, {"status", 502}, {"times", -1}}).status, 200);
    ASSERT_EQ(Control("DELETE", "/faults").status, 200);
    // The usual 404 for an unknown path shows that no fault is left, neither this one nor the
    // first.
    EXPECT_EQ(HttpClient::Get(Base() + "/z").status, 404);
}

} // namespace

} // namespace korvex_sim_test
