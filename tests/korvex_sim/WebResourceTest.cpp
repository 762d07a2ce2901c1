/*
 * Tests the plain web resources that the simulator serves beside its API: a page with fixed
 * content, redirects, removal, and the paths it refuses to host. SetUp adds one image to the
 * running simulator, and the tests fetch it directly or through redirects registered with
 * AddRedirect(). Most requests leave redirects unfollowed, so that the redirect answer itself can
 * be examined.
 */
#include "SimulatorTest.h"

namespace korvex_sim_test {

namespace {

constexpr std::int64_t kLastModified = 1714557600;  // Wed, 01 May 2024 10:00:00 GMT

class WebResourceTest : public SimulatorTest {
protected:
    void SetUp() override {
        // The base class has to run first, since it configures and starts the simulator that the
        // page is then added to.
        SimulatorTest::SetUp();
        korvex_sim::WebResource page;
        page.path = "/site/image.png";
        // The length of 321 comes back in the tests below, as the Content-Length of a HEAD answer
        // and as the size of the body.
        page.content = std::string(321, 'x');
        page.contentType = "image/png";
        page.lastModified = kLastModified;
        ASSERT_TRUE(simulator_.PutWebResource(page));
    }

    // A failed assertion here ends only this helper and not the calling test, though the test is
    // still marked as failed.
    void AddRedirect(const std::string& path, int status, const std::string& location) {
        korvex_sim::WebResource redirect;
        redirect.path = path;
        redirect.redirectStatus = status;
        redirect.redirectLocation = location;
        ASSERT_TRUE(simulator_.PutWebResource(redirect));
    }
};

TEST_F(WebResourceTest, HeadGivesLastModifiedAndContentLengthWithoutBody) {
    HttpRequest request;
    request.method = "HEAD";
    request.url = Base() + "/site/image.png";
    const HttpResponse response = HttpClient::Perform(request);
    ASSERT_EQ(response.result, CURLE_OK);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.Header("Last-Modified"), "Wed, 01 May 2024 10:00:00 GMT");
    // HEAD reports the length that a GET would deliver, even though no body is sent.
    EXPECT_EQ(response.Header("Content-Length"), "321");
    EXPECT_TRUE(response.body.empty());
}

TEST_F(WebResourceTest, GetGivesTheBytesAndTheSameHeaders) {
    const HttpResponse response = HttpClient::Get(Base() + "/site/image.png");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, std::string(321, 'x'));
    EXPECT_EQ(response.Header("Content-Type"), "image/png");
    EXPECT_EQ(response.Header("Last-Modified"), "Wed, 01 May 2024 10:00:00 GMT");
}

TEST_F(WebResourceTest, RedirectsCarryAnAbsoluteLocation) {
    struct Case {
        int status;
        const char* location;
        // This is a std::string because the base URL is known only at run time, once the simulator
        // has its port.
        std::string expected;
    };
    // A location that is a path gets the simulator's base URL put in front, while one that is
    // already absolute is passed on unchanged. The foreign host is never contacted, because these
    // requests do not follow redirects.
    const std::vector<Case> cases = {
        {301, "/site/image.png", Base() + "/site/image.png"},
        {302, "/site/image.png", Base() + "/site/image.png"},
        {303, "http://elsewhere.invalid/x", "http://elsewhere.invalid/x"},
        {307, "/site/image.png", Base() + "/site/image.png"},
    };
    for (const auto& testCase : cases) {
        // Each status gets its own path, such as "/moved/301", so the redirects do not replace one
        // another.
        const std::string path = "/moved/" + std::to_string(testCase.status);
        AddRedirect(path, testCase.status, testCase.location);
        HttpRequest request;
        request.method = "HEAD";
        request.url = Base() + path;
        const HttpResponse response = HttpClient::Perform(request);
        EXPECT_EQ(response.status, testCase.status);
        EXPECT_EQ(response.Header("Location"), testCase.expected) << testCase.status;
    }
}

TEST_F(WebResourceTest, FollowedRedirectEndsAtTheResource) {
    AddRedirect("/old", 301, "/site/image.png");
    HttpRequest request;
    request.url = Base() + "/old";
    request.followRedirects = true;
    const HttpResponse response = HttpClient::Perform(request);
    EXPECT_EQ(response.status, 200);
    // One hop was taken, and the body size shows that the content is the image's and not the
    // redirect's.
    EXPECT_EQ(response.redirectCount, 1);
    EXPECT_EQ(response.body.size(), 321u);
}

TEST_F(WebResourceTest, UnknownAndRemovedResourcesAre404) {
    EXPECT_EQ(HttpClient::Get(Base() + "/site/none.png").status, 404);
    // The image was served until now, so the 404 that follows comes from the removal.
    ASSERT_TRUE(simulator_.RemoveWebResource("/site/image.png"));
    EXPECT_EQ(HttpClient::Get(Base() + "/site/image.png").status, 404);
}

TEST_F(WebResourceTest, ReservedOrMalformedPathsAreRejected) {
    // The first path lacks the leading slash and the second contains "..". The next four fall
    // under prefixes that the simulator keeps for itself, and the last is empty.
    for (const char* path : {"relative", "/a/../b", "/api/v4/media/A1/", "/_control/x", "/_files/A1", "/v6/x", ""}) {
        korvex_sim::WebResource resource;
        resource.path = path;
        EXPECT_FALSE(simulator_.PutWebResource(resource)) << path;
    }
    korvex_sim::WebResource badRedirect;
    badRedirect.path = "/r";
    // Path and location are acceptable here, so the refusal is due to the status: 200 is not a
    // redirect.
    badRedirect.redirectStatus = 200;
    badRedirect.redirectLocation = "/x";
    EXPECT_FALSE(simulator_.PutWebResource(badRedirect));
}

} // namespace

} // namespace korvex_sim_test
