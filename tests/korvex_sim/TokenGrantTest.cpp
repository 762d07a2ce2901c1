/*
 * Tests the token endpoint over HTTP, from the text of a successful answer to the status and error
 * code of each refusal. Most tests build on the fixture's token pair and send grants through
 * Refresh() or RefreshWithBody(). The refusal table sends its own requests and then redeems the
 * same token properly, which proves that a refused request did not spend it. The last test sends
 * the grant through a chain of redirects.
 */
#include "SimulatorTest.h"

#include "korvex_sim/UrlEncoding.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace korvex_sim_test {

namespace {

using Json = nlohmann::json;
using korvex_sim::UrlEncoding;

class TokenGrantTest : public SimulatorTest {
protected:
    static std::string ErrorOf(const HttpResponse& response) {
        // With exceptions turned off, a body that is not JSON parses to a discarded value. That is
        // no object, so the result is an empty string and the caller's comparison fails with a
        // readable message.
        const Json json = Json::parse(response.body, nullptr, false);
        return json.is_object() ? json.value("error", "") : "";
    }
};

TEST_F(TokenGrantTest, GrantAnswersAsTheConnectorReadsIt) {
    const HttpResponse response = Refresh(tokens_.refreshToken);
    // The transfer result is checked first, so a connection failure is not mistaken for a wrong
    // answer from the endpoint.
    ASSERT_EQ(response.result, CURLE_OK);
    ASSERT_EQ(response.status, 200);
    // The reader looks for these exact texts, with no blank after the colon.
    EXPECT_NE(response.body.find("\"access_token\":\"at-"), std::string::npos) << response.body;
    EXPECT_NE(response.body.find("\"refresh_token\":\"rt-"), std::string::npos) << response.body;
    const Json json = Json::parse(response.body);
    EXPECT_EQ(json.at("token_type"), "Bearer");
    // This is the default access token lifetime of one hour, in seconds.
    EXPECT_EQ(json.at("expires_in"), 3600);
    EXPECT_EQ(response.Header("Cache-Control"), "no-store");
}

TEST_F(TokenGrantTest, RefreshTokenRotatesAndEachWorksOnce) {
    const Json first = Json::parse(Refresh(tokens_.refreshToken).body);
    const std::string newAccess = first.at("access_token");
    const std::string newRefresh = first.at("refresh_token");
    EXPECT_NE(newAccess, tokens_.accessToken);
    EXPECT_NE(newRefresh, tokens_.refreshToken);
    // The new access token is used on a real request, which shows that it was registered and not
    // merely returned.
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer(newAccess)}).status, 200);

    // The first token was spent above. A second use is refused with the OAuth error for a bad
    // grant, not with a client error.
    const HttpResponse reused = Refresh(tokens_.refreshToken);
    EXPECT_EQ(reused.status, 400);
    EXPECT_EQ(ErrorOf(reused), "invalid_grant");

    // The refused reuse did not invalidate the newer token: it works once here and is then spent
    // in turn.
    const HttpResponse second = Refresh(newRefresh);
    EXPECT_EQ(second.status, 200);
    EXPECT_EQ(Refresh(newRefresh).status, 400);
}

TEST_F(TokenGrantTest, PercentEncodedValuesAreDecoded) {
    ASSERT_TRUE(simulator_.RegisterTokens({"at-special", "rt a+b/c"}));
    // The encoded value decodes to "rt a+b/c": %20 gives the blank, %2B the plus and %2F the
    // slash.
    EXPECT_EQ(RefreshWithBody("grant_type=refresh_token&refresh_token=rt%20a%2Bb%2Fc&" + ClientFields()).status, 200);
    // An unencoded "+" means a blank in a form body, so this is another token.
    ASSERT_TRUE(simulator_.RegisterTokens({"at-plus", "rt+plus"}));
    // The endpoint therefore looks for "rt plus", which was never registered.
    EXPECT_EQ(RefreshWithBody("grant_type=refresh_token&refresh_token=rt+plus&" + ClientFields()).status, 400);
}

// Issued tokens hold "+", "/" and "=", so a client that puts them into the
// form body as they are sends another token and is refused.
TEST_F(TokenGrantTest, IssuedTokensSentUnencodedAreRefused) {
    const auto tokens = simulator_.IssueTokens();
    EXPECT_EQ(RefreshWithBody("grant_type=refresh_token&refresh_token=" + tokens.refreshToken + "&" + ClientFields())
                  .status,
              400);
    // The same token works once it is encoded, so the refusal came from the encoding alone and
    // left the token unspent.
    EXPECT_EQ(Refresh(tokens.refreshToken).status, 200);
}

// One bad request and the answer it must get. The placeholders in the body are filled in by the
// test, because the refresh token does not exist until SetUp has run.
struct RefusalCase {
    const char* name;
    std::string userPassword;   // Basic credentials sent
    std::string body;           // "{rt}": the fixture's refresh token, encoded; "{client}": the client's fields
    std::vector<std::string> headers;
    long status;
    const char* error;
};

// Failure messages show the case name instead of the struct's contents.
void PrintTo(const RefusalCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

// SimulatorTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TokenRefusalTest : public SimulatorTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TokenRefusalTest, RefusesAndLeavesTheTokenUsable) {
    const RefusalCase& testCase = GetParam();
    HttpRequest request;
    request.method = "POST";
    request.url = TokenURL();
    request.userPassword = testCase.userPassword;
    request.headers = testCase.headers;
    request.body = testCase.body;
    for (const auto& [placeholder, value] : {std::pair<std::string, std::string>{"{rt}", UrlEncoding::Encode(tokens_.refreshToken)},
                                              std::pair<std::string, std::string>{"{client}", ClientFields()}}) {
        // Only the first occurrence is replaced, and a body without the placeholder stays as it
        // is, as in the JSON case.
        const auto found = request.body.find(placeholder);
        if (found != std::string::npos) {
            request.body.replace(found, placeholder.size(), value);
        }
    }
    request.hasBody = true;
    const HttpResponse response = HttpClient::Perform(request);
    EXPECT_EQ(response.status, testCase.status) << testCase.name << ": " << response.body;
    const Json json = Json::parse(response.body, nullptr, false);
    // An answer that is not a JSON object gives an empty string here, which fails because every
    // case expects an error code.
    EXPECT_EQ(json.is_object() ? json.value("error", "") : "", testCase.error) << testCase.name;
    // A refused request never spends the refresh token.
    EXPECT_EQ(Refresh(tokens_.refreshToken).status, 200) << testCase.name;
}

// This repeats the fixture's client constants, which are protected and out of reach at namespace
// scope. It must change together with them.
const std::string kGoodClient = "test-client:test-secret";

// Missing or wrong Basic credentials give 401. With good ones, a body that leaves out the client
// or names another gives 400, though the error is still invalid_client. The remaining cases pass
// both client checks or have an unreadable body. Case names become part of the test names, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TokenRefusalTest,
    ::testing::Values(
        RefusalCase{"no_client_authentication", "", "grant_type=refresh_token&refresh_token={rt}&{client}", {}, 401,
                    "invalid_client"},
        RefusalCase{"wrong_secret", "test-client:nope", "grant_type=refresh_token&refresh_token={rt}&{client}", {}, 401,
                    "invalid_client"},
        RefusalCase{"wrong_client", "other:test-secret", "grant_type=refresh_token&refresh_token={rt}&{client}", {}, 401,
                    "invalid_client"},
        RefusalCase{"body_without_client", kGoodClient, "grant_type=refresh_token&refresh_token={rt}", {}, 400,
                    "invalid_client"},
        RefusalCase{"body_without_client_id", kGoodClient,
                    "grant_type=refresh_token&refresh_token={rt}&client_secret=test-secret", {}, 400, "invalid_client"},
        RefusalCase{"body_without_client_secret", kGoodClient,
                    "grant_type=refresh_token&refresh_token={rt}&client_id=test-client", {}, 400, "invalid_client"},
        RefusalCase{"body_client_differs", kGoodClient,
                    "grant_type=refresh_token&refresh_token={rt}&client_id=other&client_secret=test-secret", {}, 400,
                    "invalid_client"},
        RefusalCase{"body_secret_differs", kGoodClient,
                    "grant_type=refresh_token&refresh_token={rt}&client_id=test-client&client_secret=other", {}, 400,
                    "invalid_client"},
        RefusalCase{"password_grant", kGoodClient, "grant_type=password&refresh_token={rt}&{client}", {}, 400,
                    "unsupported_grant_type"},
        RefusalCase{"no_refresh_token", kGoodClient, "grant_type=refresh_token&{client}", {}, 400, "invalid_request"},
        RefusalCase{"unknown_refresh_token", kGoodClient, "grant_type=refresh_token&refresh_token=rt-unknown&{client}", {},
                    400, "invalid_grant"},
        RefusalCase{"json_body", kGoodClient, "{\"grant_type\":\"refresh_token\"}", {"Content-Type: application/json"},
                    400, "invalid_request"},
        RefusalCase{"malformed_escape", kGoodClient, "grant_type=refresh_token&refresh_token=%zz&{client}", {}, 400,
                    "invalid_request"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TokenGrantTest, ExpiredOrRevokedRefreshTokensAreRefused) {
    // Separate pairs are used because each token gets a different treatment, and the fixture's own
    // pair stays untouched.
    const auto expired = simulator_.IssueTokens();
    const auto revoked = simulator_.IssueTokens();
    ASSERT_TRUE(simulator_.ExpireRefreshToken(expired.refreshToken));
    ASSERT_TRUE(simulator_.RevokeRefreshToken(revoked.refreshToken));
    EXPECT_EQ(Refresh(expired.refreshToken).status, 400);
    EXPECT_EQ(Refresh(revoked.refreshToken).status, 400);
}

TEST_F(TokenGrantTest, UnconfiguredClientRefusesEveryGrant) {
    simulator_.SetOAuthClient("", "");
    // The credentials sent are blank and so equal to the configured ones, yet the grant is
    // refused: an empty client means that nobody may log in.
    EXPECT_EQ(Refresh(tokens_.refreshToken, "", "").status, 401);
}

TEST_F(TokenGrantTest, FollowsUpToTheConnectorsRedirectLimit) {
    korvex_sim::Fault fault;
    fault.kind = korvex_sim::FaultKind::RedirectChain;
    fault.status = 307;     // keeps the method and body
    fault.redirects = 3;
    // The prefix covers the token endpoint's path, "/v6/authentication/oauth2/token".
    fault.pathPrefix = "/v6/";
    ASSERT_NE(simulator_.AddFault(fault), 0u);
    HttpRequest request;
    request.method = "POST";
    request.url = TokenURL();
    request.userPassword = std::string(kClientId) + ":" + kClientSecret;
    request.body = "grant_type=refresh_token&refresh_token=" + UrlEncoding::Encode(tokens_.refreshToken) + "&" +
                   ClientFields();
    request.hasBody = true;
    request.followRedirects = true;
    // libcurl sends Basic credentials only to the first host; all hops stay on it.
    const HttpResponse response = HttpClient::Perform(request);
    // Success after three hops shows that method, form body and credentials all survived the
    // redirects; without any of them the endpoint would have refused the grant.
    EXPECT_EQ(response.status, 200) << response.body;
    EXPECT_EQ(response.redirectCount, 3);
}

} // namespace

} // namespace korvex_sim_test
