/*
 * Runs real nginx processes through NginxServer and looks at them from outside with HttpClient and
 * PortProbe. The fixture shares one server and its certificate authority among the tests for plain
 * HTTP and HTTPS. The lifetime and start-up tests build servers of their own, because they examine
 * the document root, destruction, the retry on a taken port and a refused configuration.
 */
#include "PortSquatter.h"

#include "vctest/FreePort.h"
#include "vctest/HttpClient.h"
#include "vctest/NginxServer.h"
#include "vctest/PortProbe.h"
#include "vctest/TestCertificateAuthority.h"

#include <gtest/gtest.h>

#include <memory>

namespace vctest {
namespace {

constexpr const char* kHelloBody = "hello from nginx\n";

// One nginx with TLS for the whole suite: starting it is the slow part.
class NginxServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Comes before the server, whose TLS options take the certificate and key paths from it.
        authority = std::make_unique<TestCertificateAuthority>();
        NginxServer::Options options;
        options.tls = NginxServer::Tls{authority->serverCertificatePath(), authority->serverKeyPath()};
        options.serverDirectives =
            "location = /old { return 301 /hello.txt; }\n"
            "location /tagged/ { add_header X-Fixture tagged; }\n";
        server = std::make_unique<NginxServer>(std::move(options));
        server->writeDocument("hello.txt", kHelloBody);
        server->writeDocument("tagged/file.txt", "tagged\n");
    }

    static void TearDownTestSuite()
    {
        // Reverse of the set-up: nginx goes before the authority that supplied its certificate
        // files. Resetting here also ends the process with the suite instead of at static
        // destruction.
        server.reset();
        authority.reset();
    }

    static std::unique_ptr<TestCertificateAuthority> authority;
    static std::unique_ptr<NginxServer> server;
};

std::unique_ptr<TestCertificateAuthority> NginxServerTest::authority;
std::unique_ptr<NginxServer> NginxServerTest::server;

// An empty body or header means that part is not checked, so a 404 page can have whatever text
// nginx gives it.
struct PlainCase {
    const char* path;
    long status;
    const char* bodyOrEmpty;
    const char* headerOrEmpty;
};

TEST_F(NginxServerTest, ServesDocumentsAndConfiguredDirectivesOverHttp)
{
    // The "/old" case expects the 301 itself, so the request must not follow the redirect. Its
    // header text "/hello.txt" is matched as a substring, which holds whether Location is relative
    // or a full URL.
    const PlainCase cases[] = {
        {"/hello.txt", 200, kHelloBody, "Content-Type: text/plain"},
        {"/missing.txt", 404, "", ""},
        {"/old", 301, "", "/hello.txt"},
        {"/tagged/file.txt", 200, "tagged\n", "X-Fixture: tagged"},
    };
    for (const PlainCase& testCase : cases) {
        SCOPED_TRACE(testCase.path);
        HttpRequest request;
        request.url = server->url() + testCase.path;
        const HttpResponse result = HttpClient::Perform(request);
        ASSERT_EQ(result.result, CURLE_OK) << curl_easy_strerror(result.result);
        EXPECT_EQ(result.status, testCase.status);
        if (testCase.bodyOrEmpty[0] != '\0') {
            EXPECT_EQ(result.body, testCase.bodyOrEmpty);
        }
        if (testCase.headerOrEmpty[0] != '\0') {
            EXPECT_NE(result.headerText.find(testCase.headerOrEmpty), std::string::npos) << result.headerText;
        }
    }
    // Looked up after the loop, when the requests have been answered; the log is appended to the
    // failure message.
    EXPECT_NE(server->accessLog().find("GET /hello.txt"), std::string::npos) << server->accessLog();
}

// With `trustOwnCa` false, the client is given the CA of an unrelated authority instead of none,
// so verification fails for lack of a matching issuer and not for lack of a CA file.
struct TlsCase {
    const char* name;
    const char* host;
    bool trustOwnCa;
    CURLcode expected;
};

TEST_F(NginxServerTest, HttpsIsTrustedOnlyThroughTheIssuingCa)
{
    const TestCertificateAuthority stranger("Untrusted Test CA");
    const TlsCase cases[] = {
        {"own CA, IP address", "127.0.0.1", true, CURLE_OK},
        {"own CA, localhost name", "localhost", true, CURLE_OK},
        {"independent CA", "127.0.0.1", false, CURLE_PEER_FAILED_VERIFICATION},
    };
    for (const TlsCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        HttpRequest request;
        request.url = std::string("https://") + testCase.host + ":" + std::to_string(server->httpsPort()) + "/hello.txt";
        request.caFile = (testCase.trustOwnCa ? authority->caCertificatePath() : stranger.caCertificatePath()).string();
        // "localhost" may also resolve to ::1; restricting curl to IPv4 makes both host names lead
        // to the same loopback address.
        request.ipv4Only = true;
        const HttpResponse result = HttpClient::Perform(request);
        ASSERT_EQ(result.result, testCase.expected) << curl_easy_strerror(result.result);
        // A failed handshake ends before any HTTP exchange, so there is a status and body to
        // compare only after CURLE_OK.
        if (testCase.expected == CURLE_OK) {
            EXPECT_EQ(result.status, 200);
            EXPECT_EQ(result.body, kHelloBody);
        }
    }
}

TEST(NginxServerLifetime, ServesAFolderGivenByTheTestAndIsGoneAfterDestruction)
{
    TempFolder documents;
    documents.writeFile("page.html", "<p>given</p>",
                        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Declared outside the block so that the port number outlives the server and can be probed
    // once it has been destroyed.
    std::uint16_t port = 0;
    {
        NginxServer::Options options;
        options.documentRoot = documents.path();
        NginxServer server(std::move(options));
        port = server.port();
        // Without TLS options there is no https port: the number reads 0, and asking for the URL
        // throws instead of returning one with port 0.
        EXPECT_EQ(server.httpsPort(), 0);
        EXPECT_THROW((void)server.httpsUrl(), std::logic_error);
        HttpRequest request;
        request.url = server.url() + "/page.html";
        const HttpResponse result = HttpClient::Perform(request);
        ASSERT_EQ(result.result, CURLE_OK) << curl_easy_strerror(result.result);
        EXPECT_EQ(result.body, "<p>given</p>");
        EXPECT_NE(result.headerText.find("Content-Type: text/html"), std::string::npos);
    }
    EXPECT_FALSE(PortProbe::acceptsConnections(port));
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(port) + "/page.html";
    // The refusal must happen at connection level; an HTTP error here would mean that something
    // still answers on the port.
    EXPECT_EQ(HttpClient::Perform(request).result, CURLE_COULDNT_CONNECT);
}

TEST(NginxServerStartUp, PicksANewPortWhenTheFirstOneIsTaken)
{
    const PortSquatter squatter;
    ASSERT_NE(squatter.port(), 0);
    int picks = 0;
    NginxServer::Options options;
    // The first call returns the squatter's port, on which nginx cannot bind, and later calls
    // return a free one. `picks` is captured by reference so the test can count the calls.
    options.pickPort = [&] { return ++picks == 1 ? squatter.port() : FreePort::find(); };
    NginxServer server(std::move(options));
    server.writeDocument("ok.txt", "ok");

    EXPECT_NE(server.port(), squatter.port());
    // Exactly 2 means one failed attempt and one retry: the server neither gave up nor picked more
    // ports than it needed.
    EXPECT_EQ(picks, 2);
    HttpRequest request;
    request.url = server.url() + "/ok.txt";
    const HttpResponse result = HttpClient::Perform(request);
    ASSERT_EQ(result.result, CURLE_OK) << curl_easy_strerror(result.result);
    EXPECT_EQ(result.body, "ok");
}

TEST(NginxServerStartUp, ReportsAConfigurationNginxRefuses)
{
    NginxServer::Options options;
    options.serverDirectives = "no_such_directive on;";
    try {
        // The constructor is expected to throw, so FAIL is reached only if nginx came up after
        // all.
        NginxServer server(std::move(options));
        FAIL() << "nginx started with an unknown directive";
    } catch (const std::runtime_error& error) {
        // The message must name the bad directive, which shows that nginx's own complaint is
        // carried into the exception.
        EXPECT_NE(std::string(error.what()).find("no_such_directive"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace vctest
