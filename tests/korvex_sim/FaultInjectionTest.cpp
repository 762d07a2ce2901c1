/*
 * Plants faults in a running simulator and checks what a libcurl client sees of them: injected
 * statuses, late or missing answers, short or slow bodies, and chains of redirects. The fixture
 * stores one page under /web/; a test then fills in a Fault, hands it to AddFault and requests a
 * URL under the fault's path prefix. Faults are used up by the requests they match, so the order
 * and number of requests in a test matter, and a normal answer at the end shows that the fault is
 * spent. The redirect tests reuse the fixture with a table of parameters.
 */
#include "SimulatorTest.h"

#include "korvex_sim/UrlEncoding.h"

#include <chrono>

namespace korvex_sim_test {

namespace {

using korvex_sim::Fault;
using korvex_sim::FaultKind;

class FaultInjectionTest : public SimulatorTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the page is stored in the simulator_ it
        // prepares.
        SimulatorTest::SetUp();
        korvex_sim::WebResource page;
        page.path = "/web/page.html";
        // The length and the single repeated byte are what the tests below count on: a
        // Content-Length of 1000, and a cut body equal to 100 times 'p'. Change them together.
        page.content = std::string(1000, 'p');
        page.contentType = "text/html";
        ASSERT_TRUE(simulator_.PutWebResource(page));
    }

    std::string PageURL() const { return Base() + "/web/page.html"; }

    // Fields not set here keep the defaults of Fault. The tests that leave times alone expect such
    // a fault to hit one request and then be gone.
    static Fault Make(FaultKind kind, const std::string& prefix = "/web/") {
        Fault fault;
        fault.kind = kind;
        fault.pathPrefix = prefix;
        return fault;
    }
};

TEST_F(FaultInjectionTest, StatusForTheNextRequestsOnTheirPrefixOnly) {
    Fault fault = Make(FaultKind::Status);
    fault.status = 503;
    fault.times = 2;
    // The tests take a zero from AddFault as a fault that was not accepted, and stop there, since
    // the requests after it would prove nothing.
    ASSERT_NE(simulator_.AddFault(fault), 0u);
    // This request lies outside /web/, so it must neither get the 503 nor use up one of the two
    // hits. The two page requests after it still fail, and the third succeeds.
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer(tokens_.accessToken)}).status, 200);
    EXPECT_EQ(HttpClient::Get(PageURL()).status, 503);
    EXPECT_EQ(HttpClient::Get(PageURL()).status, 503);
    EXPECT_EQ(HttpClient::Get(PageURL()).status, 200);
}

TEST_F(FaultInjectionTest, InjectedStatusesOnTheApi) {
    // The state checker's interesting answers, each on the metadata request.
    for (int status : {401, 403, 404, 410, 500}) {
        // A new fault is added in each pass and consumed by the request of that pass. Were it to
        // outlive the request, the next pass could get the earlier status, for example 401 where
        // 403 is expected.
        Fault fault = Make(FaultKind::Status, "/api/v4/media/");
        fault.status = status;
        ASSERT_NE(simulator_.AddFault(fault), 0u);
        EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer(tokens_.accessToken)}).status, status);
    }
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer(tokens_.accessToken)}).status, 200);
}

TEST_F(FaultInjectionTest, DelayHoldsTheAnswerBack) {
    Fault fault = Make(FaultKind::Delay);
    fault.duration = std::chrono::milliseconds(300);
    ASSERT_NE(simulator_.AddFault(fault), 0u);
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse response = HttpClient::Get(PageURL());
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body.size(), 1000u);
    // Only a lower limit is checked, so a slow machine cannot fail the test. The steady clock
    // keeps changes of the system time out of the measurement.
    EXPECT_GE(elapsed, std::chrono::milliseconds(300));
}

TEST_F(FaultInjectionTest, StallSendsNothingThenDropsTheConnection) {
    Fault fault = Make(FaultKind::Stall);
    fault.duration = std::chrono::milliseconds(100);
    ASSERT_NE(simulator_.AddFault(fault), 0u);
    const HttpResponse response = HttpClient::Get(PageURL());
    // libcurl reports this code when the server closes the connection without sending a byte. The
    // stall of 100 ms is far below the client's default timeout of 10 seconds, so the drop comes
    // first.
    EXPECT_EQ(response.result, CURLE_GOT_NOTHING);
    EXPECT_TRUE(response.headerText.empty());
    EXPECT_EQ(HttpClient::Get(PageURL()).status, 200);
}

TEST_F(FaultInjectionTest, StallUntilStopTimesTheClientOutAndDoesNotBlockStop) {
    Fault fault = Make(FaultKind::Stall);
    // A negative duration holds the request until the simulator stops, so it is the client's own
    // 300 ms limit that ends the call.
    fault.duration = std::chrono::milliseconds(-1);
    ASSERT_NE(simulator_.AddFault(fault), 0u);
    HttpRequest request;
    request.url = PageURL();
    request.timeoutMs = 300;
    EXPECT_EQ(HttpClient::Perform(request).result, CURLE_OPERATION_TIMEDOUT);
    // The stalled handler is still waiting; Stop must wake it.
    simulator_.Stop();
    EXPECT_FALSE(simulator_.IsRunning());
}

TEST_F(FaultInjectionTest, TruncateDeclaresTheFullLengthAndSendsLess) {
    Fault fault = Make(FaultKind::Truncate);
    fault.keepBytes = 100;
    ASSERT_NE(simulator_.AddFault(fault), 0u);
    const HttpResponse response = HttpClient::Get(PageURL());
    // The headers promise 1000 bytes and 100 arrive, so libcurl reports a partial transfer but
    // still hands over the status, the headers and the bytes received.
    EXPECT_EQ(response.result, CURLE_PARTIAL_FILE);
    EXPECT_EQ(response.Header("Content-Length"), "1000");
    EXPECT_EQ(response.body, std::string(100, 'p'));
    EXPECT_EQ(HttpClient::Get(PageURL()).body.size(), 1000u);
}

// A drip sends the whole answer, declared in full, a few bytes a second:
// the page of 1000 bytes at 400 a second takes three sends, two seconds
// apart from the first; a HEAD is answered at once.
TEST_F(FaultInjectionTest, DripSendsTheWholeAnswerAFewBytesASecond) {
    Fault fault = Make(FaultKind::Drip);
    fault.bytesPerSecond = 400;
    fault.times = 2;
    ASSERT_NE(simulator_.AddFault(fault), 0u);
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse response = HttpClient::Get(PageURL());
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(response.result, CURLE_OK);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.Header("Content-Length"), "1000");
    EXPECT_EQ(response.body, std::string(1000, 'p'));
    // The sends are 400, 400 and 200 bytes at about 0, 1 and 2 seconds. The limit sits 100 ms
    // under the two seconds to allow for timer slack.
    EXPECT_GE(elapsed, std::chrono::milliseconds(1900));
    HttpRequest head;
    head.method = "HEAD";
    head.url = PageURL();
    head.timeoutMs = 1000;
    EXPECT_EQ(HttpClient::Perform(head).status, 200);
    EXPECT_EQ(HttpClient::Get(PageURL()).body.size(), 1000u) << "the drip was for two requests";
}

// The token endpoint drips like any path: a client with a bound of one
// second gets the status and the first bytes of the grant's answer, then
// gives up; the journal shows the request once, answered 200, and the
// simulator stops without waiting for the drip.
TEST_F(FaultInjectionTest, DrippedTokenAnswerOutlastsTheClientsBound) {
    Fault fault = Make(FaultKind::Drip, "/v6/authentication/oauth2/token");
    fault.bytesPerSecond = 1;
    fault.times = -1;
    ASSERT_NE(simulator_.AddFault(fault), 0u);
    HttpRequest request;
    request.method = "POST";
    request.url = TokenURL();
    request.userPassword = std::string(kClientId) + ":" + kClientSecret;
    // The token is encoded because a raw '&', '=' or '+' in it would change how the form body is
    // read.
    request.body = "grant_type=refresh_token&refresh_token=" + korvex_sim::UrlEncoding::Encode(tokens_.refreshToken) +
                   "&" + ClientFields();
    request.hasBody = true;
    request.timeoutMs = 1500;
    const HttpResponse response = HttpClient::Perform(request);
    EXPECT_EQ(response.result, CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(response.status, 200);
    EXPECT_GE(response.body.size(), 1u);
    // At one byte a second, with the first sent at once, about two bytes fit into 1500 ms; the
    // range of one to three absorbs scheduling jitter.
    EXPECT_LE(response.body.size(), 3u);
    int grants = 0;
    for (const korvex_sim::JournalEntry& entry : simulator_.Journal()) {
        if (entry.path == "/v6/authentication/oauth2/token") {
            ++grants;
            EXPECT_EQ(entry.status, 200);
        }
    }
    EXPECT_EQ(grants, 1);
    const auto start = std::chrono::steady_clock::now();
    simulator_.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST_F(FaultInjectionTest, TruncatedSignedFileDownload) {
    Fault fault = Make(FaultKind::Truncate, "/_files/");
    // With nothing kept, the headers still arrive, so the client sees a partial file and not an
    // empty reply.
    fault.keepBytes = 0;
    ASSERT_NE(simulator_.AddFault(fault), 0u);
    const HttpResponse answer = HttpClient::Get(DownloadURL("A1"), {Bearer(tokens_.accessToken)});
    // The prefix of this fault spares the first request, whose JSON carries the link to the file.
    // The 11 is the length of the searched text, quotes and colon included, so start points at the
    // first character of the URL, which runs to the next quote.
    const auto start = answer.body.find("\"s3_file\":\"") + 11;
    const std::string fileURL = answer.body.substr(start, answer.body.find('"', start) - start);
    const HttpResponse file = HttpClient::Get(fileURL);
    EXPECT_EQ(file.result, CURLE_PARTIAL_FILE);
    EXPECT_TRUE(file.body.empty());
}

// One row of the redirect table: the chain's length and status, the client's own limit, and the
// libcurl code expected from the two together.
struct ChainCase {
    int redirects;
    int status;
    long maxRedirects;
    CURLcode result;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChainCase. Without it a failure would show the raw bytes of the row.
void PrintTo(const ChainCase& testCase, std::ostream* stream) {
    *stream << testCase.redirects << " x " << testCase.status << ", limit " << testCase.maxRedirects;
}

class RedirectChainTest : public FaultInjectionTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(RedirectChainTest, ChainOfTheGivenLengthEndsAtTheRealAnswer) {
    Fault fault = Make(FaultKind::RedirectChain);
    fault.redirects = GetParam().redirects;
    fault.status = GetParam().status;
    ASSERT_NE(simulator_.AddFault(fault), 0u);
    HttpRequest request;
    request.url = PageURL();
    request.followRedirects = true;
    request.maxRedirects = GetParam().maxRedirects;
    const HttpResponse response = HttpClient::Perform(request);
    EXPECT_EQ(response.result, GetParam().result);
    // The chain leads back to the page's own URL, where the fault is already spent and the real
    // answer is served. A chain cut short by the limit has no such end, so only its result is
    // checked: two redirects against a limit of one.
    if (GetParam().result == CURLE_OK) {
        EXPECT_EQ(response.redirectCount, GetParam().redirects);
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.effectiveURL, PageURL());
        EXPECT_EQ(response.body.size(), 1000u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RedirectChainTest,
                         ::testing::Values(ChainCase{1, 302, 1, CURLE_OK}, ChainCase{3, 302, 10, CURLE_OK},
                                           ChainCase{2, 301, 10, CURLE_OK}, ChainCase{4, 307, 10, CURLE_OK},
                                           ChainCase{2, 302, 1, CURLE_TOO_MANY_REDIRECTS}),
                         [](const auto& info) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores. The second row becomes 3_redirects_302_limit_10.
                             return std::to_string(info.param.redirects) + "_redirects_" +
                                    std::to_string(info.param.status) + "_limit_" +
                                    std::to_string(info.param.maxRedirects);
                         });

TEST_F(FaultInjectionTest, FirstHopOfAChainIsARedirectToTheHops) {
    Fault fault = Make(FaultKind::RedirectChain);
    fault.redirects = 2;
    ASSERT_NE(simulator_.AddFault(fault), 0u);
    const HttpResponse response = HttpClient::Get(PageURL());
    EXPECT_EQ(response.status, 302);
    // Get does not follow redirects, so the first hop itself is visible. Searching backwards from
    // position 0 makes this a test of the prefix; the query after the '?' is left open.
    EXPECT_EQ(response.Header("Location").rfind(Base() + "/_hops/1?", 0), 0u) << response.Header("Location");
}

TEST_F(FaultInjectionTest, MethodFilterAndClearing) {
    Fault fault = Make(FaultKind::Status);
    fault.method = "HEAD";
    fault.status = 405;
    // A count of -1 does not run out, which is why both HEAD requests fail and only ClearFaults
    // ends it.
    fault.times = -1;
    ASSERT_NE(simulator_.AddFault(fault), 0u);
    HttpRequest head;
    head.method = "HEAD";
    head.url = PageURL();
    EXPECT_EQ(HttpClient::Perform(head).status, 405);
    EXPECT_EQ(HttpClient::Perform(head).status, 405);
    EXPECT_EQ(HttpClient::Get(PageURL()).status, 200);
    simulator_.ClearFaults();
    EXPECT_EQ(HttpClient::Perform(head).status, 200);
}

} // namespace

} // namespace korvex_sim_test
