/*
 * Configures and starts a simulator before each test, stops it afterwards, and sends refresh
 * grants to it over HTTP. Credentials, asset and token pair are in place before the server starts,
 * so the first request already finds them. Both refresh helpers POST to TokenURL() with Basic
 * credentials; they differ in who builds the form body, which lets a test send fields that are
 * missing or badly encoded.
 */
#include "SimulatorTest.h"

#include "korvex_sim/UrlEncoding.h"

namespace korvex_sim_test {

using korvex_sim::UrlEncoding;

void SimulatorTest::SetUp() {
    simulator_.SetOAuthClient(kClientId, kClientSecret);
    simulator_.SetSubscriptionKey(kSubscriptionKey);
    ASSERT_TRUE(simulator_.PutAsset(SampleAsset()));
    tokens_ = simulator_.IssueTokens();
    std::string error;
    // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so
    // Stop() is also called when Start() failed.
    ASSERT_TRUE(simulator_.Start(korvex_sim::SimulatorOptions{}, &error)) << error;
}

void SimulatorTest::TearDown() {
    simulator_.Stop();
}

HttpResponse SimulatorTest::Refresh(const std::string& refreshToken, const std::string& clientId,
                                    const std::string& clientSecret) const {
    HttpRequest request;
    request.method = "POST";
    request.url = TokenURL();
    request.userPassword = clientId + ":" + clientSecret;
    request.body = "grant_type=refresh_token&refresh_token=" + UrlEncoding::Encode(refreshToken) +
                   "&client_id=" + UrlEncoding::Encode(clientId) + "&client_secret=" + UrlEncoding::Encode(clientSecret);
    request.hasBody = true;
    return HttpClient::Perform(request);
}

HttpResponse SimulatorTest::RefreshWithBody(const std::string& body) const {
    HttpRequest request;
    request.method = "POST";
    request.url = TokenURL();
    request.userPassword = std::string(kClientId) + ":" + kClientSecret;
    request.body = body;
    request.hasBody = true;
    return HttpClient::Perform(request);
}

// The values are joined without encoding. That holds only while both constants consist of letters
// and hyphens, which a form body carries unchanged.
std::string SimulatorTest::ClientFields() {
    return std::string("client_id=") + kClientId + "&client_secret=" + kClientSecret;
}

korvex_sim::Asset SimulatorTest::SampleAsset() {
    korvex_sim::Asset asset;
    asset.id = "A1";
    asset.name = "photo.jpg";
    // The two renditions differ in length and fill byte, so a test can tell from the bytes which
    // one was served.
    asset.original = std::string(2048, 'o');
    asset.lowResolution = std::string(100, 'l');
    asset.extension = "jpg";
    asset.dateModified = "2024-05-01T10:00:00Z";
    asset.fileType = "image/jpeg";
    return asset;
}

} // namespace korvex_sim_test
