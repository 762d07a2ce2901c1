/*
 * Checks the simulator's asset endpoints over real HTTP: metadata, rendition, download answer,
 * signed file URL and asset pages. Tests reach the server through HttpClient and change its state
 * directly through simulator_, so a change made in process must show in the next answer. A
 * download takes two steps: a request with the bearer token returns JSON whose s3_file member is a
 * signed URL, and that URL is then fetched without a token. Expiry is tested by moving the
 * simulator's clock, so no test has to wait. BearerRequiredTest runs one set of credentials
 * against each endpoint that needs a token.
 */
#include "SimulatorTest.h"

#include <nlohmann/json.hpp>

namespace korvex_sim_test {

namespace {

using Json = nlohmann::json;

// The text after key up to the next double quote, the way the connector's
// readers cut values out of answers.
std::string TextAfter(const std::string& body, const std::string& key, char end = '"') {
    const auto start = body.find(key);
    if (start == std::string::npos) {
        return {};
    }
    // A missing key gives an empty string, so a comparison with a real value fails instead of
    // throwing.
    const auto from = start + key.size();
    // If end does not occur after the key, find returns npos, the count stays larger than the rest
    // of the body, and substr returns everything up to the end.
    return body.substr(from, body.find(end, from) - from);
}

class AssetApiTest : public SimulatorTest {};

TEST_F(AssetApiTest, MetadataCarriesTheMembersTheConnectorReads) {
    const HttpResponse response = HttpClient::Get(MetadataURL("A1"), {Bearer(tokens_.accessToken)});
    ASSERT_EQ(response.result, CURLE_OK);
    // These are ASSERTs because the body checks below would only add noise if the request itself
    // had failed.
    ASSERT_EQ(response.status, 200);
    EXPECT_EQ(response.Header("Content-Type"), "application/json");
    // The readers search the text, so the exact spelling matters.
    EXPECT_EQ(TextAfter(response.body, "\"dateModified\":\""), "2024-05-01T10:00:00Z");
    // The key includes the opening bracket and quote, so extension has to be an array and the text
    // read is its first element.
    EXPECT_EQ(TextAfter(response.body, "\"extension\":[\""), "jpg");
    // A number has no closing quote, so the comma ends it. This works only while another member
    // follows fileSize; as the last member it would run on past the closing brace.
    EXPECT_EQ(TextAfter(response.body, "\"fileSize\":", ','), "2048");
    EXPECT_EQ(TextAfter(response.body, "\"thul\":\""), Base() + "/api/v4/media/A1/thul/A1.jpg");
    // The text searches above would also succeed in a broken document. Parsing the whole body
    // shows that it is valid JSON too.
    const Json json = Json::parse(response.body);
    EXPECT_EQ(json.at("name"), "photo.jpg");
}

TEST_F(AssetApiTest, MetadataAnswersForBothMediaPathForms) {
    // The state URL always has "/?versions=0"; the path without a trailing
    // slash is served too.
    for (const std::string& url : {MetadataURL("A1"), Base() + "/api/v4/media/A1"}) {
        EXPECT_EQ(HttpClient::Get(url, {Bearer(tokens_.accessToken)}).status, 200) << url;
    }
}

TEST_F(AssetApiTest, ChangedAssetShowsNewSizeAndDate) {
    // The callback edits the stored asset in place. It sets only original, so the new size of 10
    // has to come from the bytes, and the new date has to be set by ChangeAsset itself.
    ASSERT_TRUE(simulator_.ChangeAsset("A1", [](korvex_sim::Asset& asset) { asset.original = std::string(10, 'n'); }));
    const HttpResponse response = HttpClient::Get(MetadataURL("A1"), {Bearer(tokens_.accessToken)});
    EXPECT_EQ(TextAfter(response.body, "\"fileSize\":", ','), "10");
    EXPECT_NE(TextAfter(response.body, "\"dateModified\":\""), "2024-05-01T10:00:00Z");
    // An unknown id is reported by the return value, and no asset is created for it.
    EXPECT_FALSE(simulator_.ChangeAsset("missing", [](korvex_sim::Asset&) {}));
}

TEST_F(AssetApiTest, MissingOrRemovedAssetIs404) {
    EXPECT_EQ(HttpClient::Get(MetadataURL("nope"), {Bearer(tokens_.accessToken)}).status, 404);
    // The asset has to exist for the removal to return true, so the 404s below come from the
    // removal and not from a fixture without A1.
    ASSERT_TRUE(simulator_.RemoveAsset("A1"));
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer(tokens_.accessToken)}).status, 404);
    EXPECT_EQ(HttpClient::Get(DownloadURL("A1"), {Bearer(tokens_.accessToken)}).status, 404);
}

TEST_F(AssetApiTest, RejectsMalformedAssets) {
    korvex_sim::Asset asset = SampleAsset();
    // Each half starts from a fresh SampleAsset and spoils one member, so a refusal can be put
    // down to that member alone. Here the id holds a slash and dots, which would change the
    // meaning of a URL path.
    asset.id = "../etc";
    EXPECT_FALSE(simulator_.PutAsset(asset));
    asset = SampleAsset();
    // The date has a space where the T belongs and no closing Z; the accepted form is the one in
    // the metadata test, 2024-05-01T10:00:00Z.
    asset.dateModified = "2024-05-01 10:00:00";
    EXPECT_FALSE(simulator_.PutAsset(asset));
}

TEST_F(AssetApiTest, RenditionServesTheLowResolutionBytes) {
    const HttpResponse response = HttpClient::Get(Base() + "/api/v4/media/A1/thul/A1.jpg", {Bearer(tokens_.accessToken)});
    EXPECT_EQ(response.status, 200);
    // The rendition is 100 times 'l' while the original is 2048 times 'o', so an answer with the
    // wrong bytes fails on both length and content.
    EXPECT_EQ(response.body, std::string(100, 'l'));
    EXPECT_EQ(response.Header("Content-Type"), "image/jpeg");
}

// ---- the bearer token, for every endpoint that needs it ----

enum class Credential { None, EmptyBearer, Valid, Revoked, Expired, Unknown, BasicScheme };

// One row of the table below. The name appears in failure messages and, with its spaces replaced,
// in the test's name; status is the answer expected from every URL in the test.
struct AuthorizationCase {
    const char* name;
    Credential credential;
    long status;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AuthorizationCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const AuthorizationCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class BearerRequiredTest : public SimulatorTest, public ::testing::WithParamInterface<AuthorizationCase> {
protected:
    // Turns a credential kind into request headers. Revoked and Expired issue a token of their own
    // and then spoil it, so the call changes the simulator's state but leaves the fixture's token
    // usable.
    std::vector<std::string> HeadersFor(Credential credential) {
        switch (credential) {
        case Credential::None: return {};
        case Credential::EmptyBearer: return {"Authorization: Bearer "};
        case Credential::Valid: return {Bearer(tokens_.accessToken)};
        case Credential::Revoked: {
            const auto tokens = simulator_.IssueTokens();
            simulator_.RevokeAccessToken(tokens.accessToken);
            return {Bearer(tokens.accessToken)};
        }
        case Credential::Expired: {
            const auto tokens = simulator_.IssueTokens();
            simulator_.ExpireAccessToken(tokens.accessToken);
            return {Bearer(tokens.accessToken)};
        }
        case Credential::Unknown: return {Bearer("at-made-up")};
        case Credential::BasicScheme: return {"Authorization: Basic dGVzdDp0ZXN0"};
        }
        // The switch covers every enumerator, so this is reached only by a value outside the
        // enumeration; it also gives the function a return on each path.
        return {};
    }
};

TEST_P(BearerRequiredTest, EveryTokenEndpointChecksTheToken) {
    korvex_sim::WorkflowMedia media;
    media.jobId = "J1";
    media.mediaId = "M1";
    media.fileName = "story.indd";
    // The workflow URL below needs a stored job. Without J1 the valid credential would not get the
    // 200 that the table expects for all four URLs.
    ASSERT_TRUE(simulator_.PutWorkflowMedia(media));
    const std::vector<std::string> urls = {MetadataURL("A1"), DownloadURL("A1"),
                                           Base() + "/api/v4/media/A1/thul/A1.jpg",
                                           Base() + "/api/workflow/jobs/J1/media"};
    for (const auto& url : urls) {
        // HeadersFor is called inside the loop, so the revoked and expired cases use a newly
        // issued token for each URL.
        const HttpResponse response = HttpClient::Get(url, HeadersFor(GetParam().credential));
        EXPECT_EQ(response.status, GetParam().status) << GetParam().name << " " << url;
        // A 401 also has to name the scheme to use in WWW-Authenticate. The 200 case skips this
        // check.
        if (GetParam().status == 401) {
            EXPECT_NE(response.Header("WWW-Authenticate").find("Bearer"), std::string::npos) << url;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BearerRequiredTest,
                         ::testing::Values(AuthorizationCase{"none", Credential::None, 401},
                                           AuthorizationCase{"empty bearer", Credential::EmptyBearer, 401},
                                           AuthorizationCase{"valid", Credential::Valid, 200},
                                           AuthorizationCase{"revoked", Credential::Revoked, 401},
                                           AuthorizationCase{"expired", Credential::Expired, 401},
                                           AuthorizationCase{"unknown", Credential::Unknown, 401},
                                           AuthorizationCase{"basic scheme", Credential::BasicScheme, 401}),
                         [](const auto& info) {
                             // GoogleTest does not allow spaces in parameter names, so "empty
                             // bearer" becomes "empty_bearer". The results must also stay unique
                             // within the suite.
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(AssetApiTest, AccessTokenExpiresWithTheClock) {
    simulator_.SetAccessTokenLifetime(std::chrono::seconds(100));
    const auto tokens = simulator_.IssueTokens();
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer(tokens.accessToken)}).status, 200);
    // The end of the lifetime is exclusive: a token issued for 100 seconds is already refused when
    // exactly 100 have passed. Signed file URLs behave differently, see SignedFileURLExpires.
    simulator_.AdvanceClock(std::chrono::seconds(100));
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer(tokens.accessToken)}).status, 401);
}

// ---- download of the original through a signed, expiring URL ----

TEST_F(AssetApiTest, DownloadAnswerPointsAtASignedFileURL) {
    const HttpResponse answer = HttpClient::Get(DownloadURL("A1"), {Bearer(tokens_.accessToken)});
    ASSERT_EQ(answer.status, 200);
    const std::string fileURL = TextAfter(answer.body, "\"s3_file\":\"");
    // rfind with position 0 can match only at the start, so this is a prefix test. It is an ASSERT
    // because the URL is fetched next.
    ASSERT_EQ(fileURL.rfind(Base() + "/_files/A1?expires=", 0), 0u) << fileURL;
    EXPECT_NE(fileURL.find("&sig="), std::string::npos);
    // Fetched without a token, as the connector does.
    const HttpResponse file = HttpClient::Get(fileURL);
    EXPECT_EQ(file.status, 200);
    EXPECT_EQ(file.body, std::string(2048, 'o'));
}

TEST_F(AssetApiTest, EscapedJsonWritesSlashesAmpersandsAndNonASCIIAsEscapes) {
    simulator_.SetEscapedJson(true);
    ASSERT_TRUE(simulator_.ChangeAsset("A1", [](korvex_sim::Asset& asset) { asset.name = "caf\xc3\xa9 \xf0\x9f\x93\xb7.jpg"; }));
    const HttpResponse answer = HttpClient::Get(DownloadURL("A1"), {Bearer(tokens_.accessToken)});
    ASSERT_EQ(answer.status, 200);
    // Visits every slash in the raw body and requires a backslash before it, so one unescaped
    // slash anywhere fails the test.
    for (std::size_t slash = answer.body.find('/'); slash != std::string::npos; slash = answer.body.find('/', slash + 1)) {
        EXPECT_EQ(answer.body[slash - 1], '\\') << answer.body;
    }
    EXPECT_NE(answer.body.find("\"s3_file\":\"http:\\/\\/"), std::string::npos) << answer.body;
    EXPECT_EQ(answer.body.find('&'), std::string::npos) << answer.body;
    EXPECT_NE(answer.body.find("\\u0026sig="), std::string::npos) << answer.body;
    // The accented letter is U+00E9 and fits one escape. The emoji is U+1F4F7, beyond 16 bits, so
    // JSON writes it as a surrogate pair: 0x1F4F7 - 0x10000 = 0xF4F7, whose upper and lower ten
    // bits give d83d and dcf7.
    EXPECT_NE(answer.body.find("caf\\u00e9 \\ud83d\\udcf7.jpg"), std::string::npos) << answer.body;
    // The same values as unescaped.
    const nlohmann::json json = nlohmann::json::parse(answer.body);
    // TextAfter would return the URL with its escapes still in it, which cannot be fetched. The
    // parser undoes them.
    const std::string fileURL = json["s3_file"].get<std::string>();
    EXPECT_EQ(fileURL.rfind(Base() + "/_files/A1?expires=", 0), 0u) << fileURL;
    EXPECT_EQ(json["filename"], "caf\xc3\xa9 \xf0\x9f\x93\xb7.jpg");
    EXPECT_EQ(HttpClient::Get(fileURL).status, 200);
}

// The second step goes to a file store, which takes the signed URL as the
// only credential: a client that sends its bearer token there too is refused.
TEST_F(AssetApiTest, SignedFileRequestWithABearerTokenIsRefused) {
    const std::string fileURL =
        TextAfter(HttpClient::Get(DownloadURL("A1"), {Bearer(tokens_.accessToken)}).body, "\"s3_file\":\"");
    const HttpResponse withToken = HttpClient::Get(fileURL, {Bearer(tokens_.accessToken)});
    EXPECT_EQ(withToken.status, 400);
    EXPECT_NE(withToken.body.find("only one authentication mechanism"), std::string::npos) << withToken.body;
    EXPECT_NE(withToken.body, std::string(2048, 'o'));
    // The refusal does not use up the URL: the same one works once the header is left out.
    EXPECT_EQ(HttpClient::Get(fileURL).status, 200);
}

TEST_F(AssetApiTest, DownloadRefusesOtherTypes) {
    // The token is valid and A1 exists, so the 400 can only be about the type in the query.
    EXPECT_EQ(HttpClient::Get(Base() + "/api/v4/media/A1/download/?type=thumbnail", {Bearer(tokens_.accessToken)}).status,
              400);
}

TEST_F(AssetApiTest, SignedFileURLExpires) {
    simulator_.SetFileURLLifetime(std::chrono::seconds(60));
    const std::string fileURL =
        TextAfter(HttpClient::Get(DownloadURL("A1"), {Bearer(tokens_.accessToken)}).body, "\"s3_file\":\"");
    // The last second is inclusive here: with a lifetime of 60 the URL still works after 60
    // seconds and is refused with 403 after 61.
    simulator_.AdvanceClock(std::chrono::seconds(60));
    EXPECT_EQ(HttpClient::Get(fileURL).status, 200);
    simulator_.AdvanceClock(std::chrono::seconds(1));
    EXPECT_EQ(HttpClient::Get(fileURL).status, 403);
}

TEST_F(AssetApiTest, TamperedSignedFileURLIsRefused) {
    const std::string fileURL =
        TextAfter(HttpClient::Get(DownloadURL("A1"), {Bearer(tokens_.accessToken)}).body, "\"s3_file\":\"");
    // The 8 is the length of "expires=", so this is the position of the first digit of the expiry.
    const auto expiresAt = fileURL.find("expires=") + 8;
    std::string laterExpiry = fileURL;
    // A 9 in front makes the number longer and thus the expiry far later. The URL would not be out
    // of date, so only the signature can give it away.
    laterExpiry.insert(expiresAt, "9");
    std::string otherSignature = fileURL;
    // Picks a character that differs from the present one: '0' becomes '1' and anything else
    // becomes '0'. Always writing '0' would leave some signatures unchanged.
    otherSignature.back() = otherSignature.back() == '0' ? '1' : '0';
    std::string otherAsset = fileURL;
    // Keeps A1's expiry and signature but names another asset, so the signature has to cover the
    // id as well.
    otherAsset.replace(otherAsset.find("/A1?"), 4, "/A2?");
    const std::string noSignature = fileURL.substr(0, fileURL.find("&sig="));
    for (const auto& url : {laterExpiry, otherSignature, otherAsset, noSignature}) {
        EXPECT_EQ(HttpClient::Get(url).status, 403) << url;
    }
}

// ---- the file-type query ----

TEST_F(AssetApiTest, FileTypeNeedsTheSubscriptionKey) {
    const HttpResponse withKey =
        HttpClient::Get(DownloadURL("A1"), {Bearer(tokens_.accessToken), SubscriptionKey(kSubscriptionKey)});
    EXPECT_EQ(withKey.status, 200);
    EXPECT_EQ(TextAfter(withKey.body, "\"filetype\":\""), "image/jpeg");

    const HttpResponse withoutKey = HttpClient::Get(DownloadURL("A1"), {Bearer(tokens_.accessToken)});
    EXPECT_EQ(withoutKey.status, 200);
    // A missing key is not an error: the download is still answered, just without the filetype
    // member. A wrong key, tested next, refuses the whole request with 401.
    EXPECT_EQ(withoutKey.body.find("\"filetype\""), std::string::npos);

    const HttpResponse wrongKey =
        HttpClient::Get(DownloadURL("A1"), {Bearer(tokens_.accessToken), SubscriptionKey("wrong")});
    EXPECT_EQ(wrongKey.status, 401);
    EXPECT_EQ(wrongKey.body.find("\"filetype\":\""), std::string::npos);
}

TEST_F(AssetApiTest, FileTypeDefaultsToTheExtension) {
    korvex_sim::Asset asset = SampleAsset();
    asset.id = "L1";
    asset.extension = "indd";
    // With fileType empty the answer falls back to the extension. A1 shows the other case: its
    // extension is jpg, but it reports image/jpeg.
    asset.fileType.clear();
    ASSERT_TRUE(simulator_.PutAsset(asset));
    const HttpResponse response =
        HttpClient::Get(DownloadURL("L1"), {Bearer(tokens_.accessToken), SubscriptionKey(kSubscriptionKey)});
    EXPECT_EQ(TextAfter(response.body, "\"filetype\":\""), "indd");
}

TEST_F(AssetApiTest, AssetPagesAreServedWithoutToken) {
    for (const std::string& url : {Base() + "/media/?mediaId=A1", Base() + "/v4/media/A1"}) {
        // No headers are sent, unlike the API requests above, and the page still has to contain
        // the asset's name.
        const HttpResponse response = HttpClient::Get(url);
        EXPECT_EQ(response.status, 200) << url;
        EXPECT_NE(response.body.find("photo.jpg"), std::string::npos) << url;
    }
}

} // namespace

} // namespace korvex_sim_test
