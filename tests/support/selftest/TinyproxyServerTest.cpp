/*
 * Sends requests through real tinyproxy processes to a shared nginx and checks what is forwarded,
 * tunnelled, refused and logged. requestThrough builds the common request, and each test starts
 * its own proxy with the options it examines. A refusal shows up in one of two places: as the
 * ordinary status for plain http, or as the answer to CONNECT for a tunnel. The tests after the
 * fixture cover the proxy's options, destruction and port choice and need no destination.
 */
#include "PortSquatter.h"

#include "vctest/FreePort.h"
#include "vctest/HttpClient.h"
#include "vctest/NginxServer.h"
#include "vctest/PortProbe.h"
#include "vctest/TestCertificateAuthority.h"
#include "vctest/TinyproxyServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace vctest {
namespace {

constexpr const char* kBody = "through the proxy\n";

// One nginx (http and https) as the destination for every proxy test.
class TinyproxyServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        authority = std::make_unique<TestCertificateAuthority>();
        NginxServer::Options options;
        options.tls = NginxServer::Tls{authority->serverCertificatePath(), authority->serverKeyPath()};
        destination = std::make_unique<NginxServer>(std::move(options));
        destination->writeDocument("file.txt", kBody);
    }

    static void TearDownTestSuite()
    {
        // nginx goes first because it was started with the authority's certificate files.
        destination.reset();
        authority.reset();
    }

    // Static, so it uses only the suite's shared servers. The CA file is set for http as well,
    // where it has no effect, so that callers need only choose the scheme.
    static HttpRequest requestThrough(const TinyproxyServer& proxy, bool https)
    {
        HttpRequest request;
        request.url = (https ? destination->httpsUrl() : destination->url()) + "/file.txt";
        request.proxy = proxy.url();
        request.caFile = authority->caCertificatePath().string();
        return request;
    }

    static std::unique_ptr<TestCertificateAuthority> authority;
    static std::unique_ptr<NginxServer> destination;
};

std::unique_ptr<TestCertificateAuthority> TinyproxyServerTest::authority;
std::unique_ptr<NginxServer> TinyproxyServerTest::destination;

TEST_F(TinyproxyServerTest, ForwardsHttpAndLogsTheRequest)
{
    const TinyproxyServer proxy;
    const HttpResponse result = HttpClient::Perform(requestThrough(proxy, false));
    ASSERT_EQ(result.result, CURLE_OK) << curl_easy_strerror(result.result);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, kBody);
    // A client sends a proxy the full URL in the request line, so the logged line contains scheme,
    // host and port and not just the path.
    EXPECT_NE(proxy.log().find("GET " + destination->url() + "/file.txt"), std::string::npos) << proxy.log();
}

TEST_F(TinyproxyServerTest, TunnelsThroughConnectToAnyLoopbackPort)
{
    const TinyproxyServer proxy;
    struct Case {
        const char* name;
        bool https;
        bool forceTunnel;
        std::uint16_t port;
    };
    // https makes curl use CONNECT by itself, while plain http needs the explicit tunnel flag. The
    // port is the one expected in the logged CONNECT line.
    const Case cases[] = {
        {"https", true, false, destination->httpsPort()},
        {"http in a tunnel", false, true, destination->port()},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        HttpRequest request = requestThrough(proxy, testCase.https);
        request.tunnel = testCase.forceTunnel;
        const HttpResponse result = HttpClient::Perform(request);
        ASSERT_EQ(result.result, CURLE_OK) << curl_easy_strerror(result.result);
        // The proxy's answer to CONNECT is kept apart from `status`, which belongs to the response
        // that came through the tunnel.
        EXPECT_EQ(result.connectStatus, 200);
        EXPECT_EQ(result.body, kBody);
        EXPECT_NE(proxy.log().find("CONNECT 127.0.0.1:" + std::to_string(testCase.port)), std::string::npos)
            << proxy.log();
    }
}

TEST_F(TinyproxyServerTest, ConnectPortsLimitTheTunnels)
{
    TinyproxyServer::Options options;
    // nginx's https port is a different one, so the proxy must turn down the CONNECT with 403.
    options.connectPorts = {443};
    const TinyproxyServer proxy(std::move(options));
    const HttpResponse result = HttpClient::Perform(requestThrough(proxy, true));
    // Without a tunnel there is no TLS session or HTTP response, so curl reports the transfer
    // itself as failed.
    EXPECT_NE(result.result, CURLE_OK);
    EXPECT_EQ(result.connectStatus, 403);
}

TEST_F(TinyproxyServerTest, RefusesDestinationsOffTheMachine)
{
    const TinyproxyServer proxy;
    // A documentation address (TEST-NET-1): refused by the proxy's filter
    // before any connection is tried.
    HttpRequest request;
    request.url = "http://192.0.2.1/file.txt";
    request.proxy = proxy.url();
    const HttpResponse result = HttpClient::Perform(request);
    // For plain http the proxy's 403 is a complete HTTP response, so curl reports success and the
    // refusal is visible only in the status.
    ASSERT_EQ(result.result, CURLE_OK) << curl_easy_strerror(result.result);
    EXPECT_EQ(result.status, 403);
}

// `refusalStatus` matters only when `accepted` is false.
struct AuthenticationCase {
    const char* name;
    const char* credentialsOrEmpty;
    bool https;
    bool accepted;
    long refusalStatus;  // 0: any refusal
};

TEST_F(TinyproxyServerTest, BasicAuthenticationAdmitsOnlyTheRightCredentials)
{
    TinyproxyServer::Options options;
    options.basicAuth = TinyproxyServer::BasicAuth{"tester", "s3cret-pass.word"};
    const TinyproxyServer proxy(std::move(options));
    const AuthenticationCase cases[] = {
        {"http without credentials", "", false, false, 407},
        {"https without credentials", "", true, false, 407},
        // tinyproxy 1.11 answers a wrong password with 401 rather than 407.
        {"http with a wrong password", "tester:wrong", false, false, 0},
        {"http with credentials", "tester:s3cret-pass.word", false, true, 0},
        {"https with credentials", "tester:s3cret-pass.word", true, true, 0},
    };
    for (const AuthenticationCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        HttpRequest request = requestThrough(proxy, testCase.https);
        // Without credentials the field is left untouched, so the request carries none instead of
        // an empty pair.
        if (testCase.credentialsOrEmpty[0] != '\0')
            request.proxyCredentials = testCase.credentialsOrEmpty;
        const HttpResponse result = HttpClient::Perform(request);
        // For https the proxy refuses the CONNECT, so its status is there; for http it answers in
        // place of the destination.
        const long proxyStatus = testCase.https ? result.connectStatus : result.status;
        if (testCase.accepted) {
            ASSERT_EQ(result.result, CURLE_OK) << curl_easy_strerror(result.result);
            EXPECT_EQ(result.status, 200);
            EXPECT_EQ(result.body, kBody);
            continue;
        }
        EXPECT_NE(result.body, kBody);
        if (testCase.refusalStatus != 0) {
            EXPECT_EQ(proxyStatus, testCase.refusalStatus);
        } else {
            // A 4xx or 5xx is enough here, because the exact code for a wrong password depends on
            // the tinyproxy release.
            EXPECT_GE(proxyStatus, 400);
        }
    }
}

TEST(TinyproxyServerOptions, RefusesCredentialsItsConfigurationCannotHold)
{
    // A space, a colon, a quotation mark and an empty password, each tried alone, so that one
    // being accepted is reported under its own trace.
    for (const char* password : {"with space", "colon:inside", "quote\"d", ""}) {
        SCOPED_TRACE(password);
        TinyproxyServer::Options options;
        options.basicAuth = TinyproxyServer::BasicAuth{"tester", password};
        // The constructor itself must throw, so no proxy is ever running with credentials other
        // than those asked for.
        EXPECT_THROW(TinyproxyServer{std::move(options)}, std::runtime_error);
    }
}

TEST(TinyproxyServerLifetime, IsGoneAfterDestruction)
{
    std::uint16_t port = 0;
    {
        TinyproxyServer proxy;
        port = proxy.port();
        // Shows that the port was open during the proxy's life; without this, the check after the
        // block would also pass for a proxy that never listened.
        EXPECT_TRUE(PortProbe::acceptsConnections(port));
    }
    EXPECT_FALSE(PortProbe::acceptsConnections(port));
}

TEST(TinyproxyServerStartUp, PicksANewPortWhenTheFirstOneIsTaken)
{
    const PortSquatter squatter;
    ASSERT_NE(squatter.port(), 0);
    int picks = 0;
    TinyproxyServer::Options options;
    // Only the first call hands out the occupied port. A count of 2 below therefore means one
    // failed bind followed by one successful retry.
    options.pickPort = [&] { return ++picks == 1 ? squatter.port() : FreePort::find(); };
    TinyproxyServer proxy(std::move(options));
    EXPECT_NE(proxy.port(), squatter.port());
    EXPECT_EQ(picks, 2);
    // The log has to show a proxy that got as far as serving, not just the failed first attempt.
    EXPECT_NE(proxy.log().find("Accepting connections"), std::string::npos);
}

}  // namespace
}  // namespace vctest
