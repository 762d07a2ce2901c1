/*
 * Runs the simulator with a certificate from a test authority and checks that HTTPS is served
 * beside plain HTTP, with the same content, faults and journal. SetUp stores one asset, issues
 * tokens and then starts the server; SecureGet makes requests that trust the test authority. The
 * last test needs no fixture, because there Start itself has to fail.
 */
#include "korvex_sim/Simulator.h"
#include "vctest/HttpClient.h"
#include "vctest/TestCertificateAuthority.h"

#include <gtest/gtest.h>

namespace korvex_sim_test {

namespace {

using vctest::HttpClient;
using vctest::HttpRequest;
using vctest::HttpResponse;

class HttpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        korvex_sim::Asset asset;
        asset.id = "S1";
        asset.name = "secure.jpg";
        // The two versions have different contents, so the download test can tell from the body
        // which one was served.
        asset.original = "secure-original";
        asset.lowResolution = "secure-low";
        asset.extension = "jpg";
        ASSERT_TRUE(simulator_.PutAsset(asset));
        tokens_ = simulator_.IssueTokens();
        korvex_sim::SimulatorOptions options;
        options.certificateFile = certificates_.serverCertificatePath().string();
        options.privateKeyFile = certificates_.serverKeyPath().string();
        std::string error;
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
    }

    HttpResponse SecureGet(const std::string& url, const std::vector<std::string>& headers = {}) const {
        HttpRequest request;
        request.url = url;
        request.headers = headers;
        request.caFile = certificates_.caCertificatePath().string();
        return HttpClient::Perform(request);
    }

    // Declared before the simulator and so destroyed after it: the certificate files outlast the
    // server that was started with them.
    vctest::TestCertificateAuthority certificates_;
    korvex_sim::Simulator simulator_;
    korvex_sim::TokenPair tokens_;
};

TEST_F(HttpsTest, ServesBothSchemesOnTheirOwnPorts) {
    EXPECT_EQ(simulator_.HttpsBaseURL().rfind("https://127.0.0.1:", 0), 0u);
    EXPECT_NE(simulator_.HttpsPort(), simulator_.HttpPort());
    EXPECT_EQ(HttpClient::Get(simulator_.HttpBaseURL() + "/_control/health").status, 200);
    EXPECT_EQ(SecureGet(simulator_.HttpsBaseURL() + "/_control/health").status, 200);
}

TEST_F(HttpsTest, DownloadOverHttpsHandsOutAnHttpsFileURL) {
    const std::string base = simulator_.HttpsBaseURL();
    const HttpResponse answer =
        SecureGet(base + "/api/v4/media/S1/download/?type=original", {"Authorization: Bearer " + tokens_.accessToken});
    ASSERT_EQ(answer.result, CURLE_OK);
    ASSERT_EQ(answer.status, 200);
    const std::string key = "\"s3_file\":\"";
    // Skips the key and its opening quote, then takes everything up to the closing quote as the
    // URL.
    const auto start = answer.body.find(key) + key.size();
    const std::string fileURL = answer.body.substr(start, answer.body.find('"', start) - start);
    EXPECT_EQ(fileURL.rfind(base + "/_files/S1?", 0), 0u) << fileURL;
    // No Authorization header is sent: the address handed out is enough to fetch the file.
    EXPECT_EQ(SecureGet(fileURL).body, "secure-original");

    const HttpResponse metadata =
        SecureGet(base + "/api/v4/media/S1/?versions=0", {"Authorization: Bearer " + tokens_.accessToken});
    EXPECT_NE(metadata.body.find("\"thul\":\"" + base + "/api/v4/media/S1/thul/S1.jpg\""), std::string::npos)
        << metadata.body;
}

TEST_F(HttpsTest, ClientWithoutTheAuthorityRefusesTheCertificate) {
    HttpRequest request;
    request.url = simulator_.HttpsBaseURL() + "/_control/health";
    // No CA can be loaded from this path, so the transfer fails before any HTTP answer arrives and
    // the status stays 0.
    request.caFile = "/nonexistent-ca.pem";
    const HttpResponse response = HttpClient::Perform(request);
    EXPECT_NE(response.result, CURLE_OK);
    EXPECT_EQ(response.status, 0);
}

TEST_F(HttpsTest, FaultsApplyOverHttpsToo) {
    korvex_sim::Fault stall;
    stall.kind = korvex_sim::FaultKind::Stall;
    stall.pathPrefix = "/x";
    ASSERT_NE(simulator_.AddFault(stall), 0u);
    EXPECT_NE(SecureGet(simulator_.HttpsBaseURL() + "/x").result, CURLE_OK);
    // The client got no answer, yet the request must be in the journal, and as its last entry,
    // since nothing was requested after it.
    const auto entries = simulator_.Journal();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().scheme, "https");
}

TEST(HttpsStartTest, UnreadableCertificateFailsStart) {
    korvex_sim::Simulator simulator;
    korvex_sim::SimulatorOptions options;
    options.certificateFile = "/nonexistent/cert.pem";
    options.privateKeyFile = "/nonexistent/key.pem";
    std::string error;
    // A bad certificate has to fail the whole start with a reason that names it, not leave the
    // simulator running on plain HTTP alone.
    EXPECT_FALSE(simulator.Start(options, &error));
    EXPECT_NE(error.find("certificate"), std::string::npos);
    EXPECT_FALSE(simulator.IsRunning());
}

} // namespace

} // namespace korvex_sim_test
