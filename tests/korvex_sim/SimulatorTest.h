#pragma once

#include "korvex_sim/Simulator.h"
#include "vctest/HttpClient.h"

#include <gtest/gtest.h>

#include <string>

namespace korvex_sim_test {

using vctest::HttpClient;
using vctest::HttpRequest;
using vctest::HttpResponse;

// A simulator on a free loopback port with known client credentials and
// subscription key, one asset, and a token pair; stopped after each test.
class SimulatorTest : public ::testing::Test {
protected:
    static constexpr const char* kClientId = "test-client";
    static constexpr const char* kClientSecret = "test-secret";
    static constexpr const char* kSubscriptionKey = "test-subscription-key";

    void SetUp() override;
    void TearDown() override;

    std::string Base() const { return simulator_.HttpBaseURL(); }
    std::string MetadataURL(const std::string& id) const { return Base() + "/api/v4/media/" + id + "/?versions=0"; }
    std::string DownloadURL(const std::string& id) const {
        return Base() + "/api/v4/media/" + id + "/download/?type=original";
    }
    std::string TokenURL() const { return Base() + "/v6/authentication/oauth2/token"; }
    static std::string Bearer(const std::string& token) { return "Authorization: Bearer " + token; }
    static std::string SubscriptionKey(const std::string& key) { return "Ocp-Apim-Subscription-Key: " + key; }

    // The refresh grant as the connector sends it: Basic client
    // authentication, and a form body naming the client again, its values
    // percent-encoded (tokens hold "+", "/" and "=").
    HttpResponse Refresh(const std::string& refreshToken, const std::string& clientId = kClientId,
                         const std::string& clientSecret = kClientSecret) const;
    // A refresh grant with the given form body as it stands, and the fixture's client.
    HttpResponse RefreshWithBody(const std::string& body) const;
    // The body fields that name the fixture's client.
    static std::string ClientFields();

    static korvex_sim::Asset SampleAsset();

    korvex_sim::Simulator simulator_;
    korvex_sim::TokenPair tokens_;
};

} // namespace korvex_sim_test
