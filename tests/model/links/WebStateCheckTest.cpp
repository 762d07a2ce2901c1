// The web check against a real nginx: redirects followed by the check
// itself, the stamp from the headers, and walks that end on a redirect.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "ScriptedServer.h"
#include "StateCheckTestSupport.h"
#include "links/LinkStateCheck.h"
#include "links/WebStateCheck.h"
#include "vctest/FreePort.h"
#include "vctest/NginxServer.h"

namespace statechecktest {
namespace {

const std::string kPage = "<html>state check</html>\n";

class WebStateCheckTest : public StateCheckTest {
 protected:
  static void SetUpTestSuite() {
    vctest::NginxServer::Options options;
    options.serverDirectives =
        "location = /old { return 301 /page.html; }\n"
        "location = /old308 { return 308 /page.html; }\n"
        "location = /moved-dead { return 301 /dead.html; }\n"
        "location = /moved308-dead { return 308 /dead.html; }\n"
        "location = /moved-gone { return 301 /gone; }\n"
        "location = /gone { return 410; }\n"
        "location = /busy { return 429; }\n"
        "location = /failing { return 500; }\n"
        "location = /unavailable { return 503; }\n"
        "location = /forbidden { return 403; }\n"
        "location = /moved-unavailable { return 301 /unavailable; }\n"
        "location = /moved-then-found { return 301 /found; }\n"
        "location = /found { return 302 /page.html; }\n"
        "location = /relative { absolute_redirect off; return 302 page.html; }\n"
        "location = /nohead { if ($request_method = HEAD) { return 405; } return 200 'x'; }\n"
        "location = /tofile { return 302 file:///etc/hostname; }\n"
        "location = /movedtofile { return 301 file:///etc/hostname; }\n"
        "location = /a { return 302 /b; }\n"
        "location = /b { return 301 /a; }\n"
        "location ^~ /hop/ { return 302 $uri/x; }\n";
    nginx_ = std::make_unique<vctest::NginxServer>(std::move(options));
    nginx_->writeDocument("page.html", kPage);
  }
  static void TearDownTestSuite() { nginx_.reset(); }

  static uint64 PageTicks() {
    struct stat status {};
    if (::stat((nginx_->documentRoot() / "page.html").c_str(), &status) != 0) return 0;
    return static_cast<uint64>(status.st_mtime) * 10'000'000ULL + IDTime::kUnixEpochTicks;
  }
  static int RequestsFor(const std::string& prefix) {
    const std::string log = nginx_->accessLog();
    int count = 0;
    for (std::string::size_type at = log.find("HEAD " + prefix); at != std::string::npos;
         at = log.find("HEAD " + prefix, at + 1)) {
      ++count;
    }
    return count;
  }

  static std::unique_ptr<vctest::NginxServer> nginx_;
};

std::unique_ptr<vctest::NginxServer> WebStateCheckTest::nginx_;

TEST_F(WebStateCheckTest, MovedPermanentlyGivesTheNewURIAndTheStampOfTheNewPlace) {
  HTTPLinkResourceStatePacket packet = WebPacket(nginx_->url() + "/old");
  packet.logState = true;
  CheckLinkState(packet);

  EXPECT_EQ(packet.GetState(), 0);
  EXPECT_EQ(packet.GetResourceURI().GetURI().GetSystemString(), nginx_->url() + "/page.html");
  EXPECT_TRUE(packet.HasChanged(Change::kResourceURI));
  EXPECT_EQ(packet.GetStamp().GetSystemString(),
            "http web " + std::to_string(PageTicks()) + " " + std::to_string(kPage.size()));
  EXPECT_EQ(packet.GetModificationTime().GetTime(), PageTicks());
  EXPECT_EQ(packet.GetSize(), kPage.size());
  EXPECT_FALSE(packet.IsUnauthenticated());
  // One record per step: the redirect, then the page.
  const std::string log = vctest::TempFolder::readFile(documents_.path() / "VCHTTPState.log");
  EXPECT_NE(log.find("HTTP Response Code: 301\n"), std::string::npos) << log;
  EXPECT_NE(log.find("State URI: " + nginx_->url() + "/page.html\n"), std::string::npos) << log;
}

struct MoveCase {
  const char* path;
  int32 state;
  const char* movedTo;  // the new URI's path; null: the link keeps its URI
};

// The URI moves only when the walk ends on a usable answer; a 308 moves it
// like a 301, and a later temporary redirect leaves the permanent target.
TEST_F(WebStateCheckTest, APermanentRedirectMovesTheLinkOnlyWhenItsTargetAnswers) {
  const MoveCase cases[] = {
      {"/old308", 0, "/page.html"},
      {"/moved-then-found", 0, "/found"},
      {"/moved-dead", 1, nullptr},
      {"/moved308-dead", 1, nullptr},
      {"/moved-gone", 1, nullptr},
  };
  for (const MoveCase& c : cases) {
    HTTPLinkResourceStatePacket packet = WebPacket(nginx_->url() + c.path);
    packet.SetState(0);
    packet.ClearChanges();
    CheckLinkState(packet);
    EXPECT_EQ(packet.GetState(), c.state) << c.path;
    EXPECT_EQ(packet.HasChanged(Change::kResourceURI), c.movedTo != nullptr) << c.path;
    EXPECT_EQ(packet.GetResourceURI().GetURI().GetSystemString(), nginx_->url() + (c.movedTo ? c.movedTo : c.path))
        << c.path;
    EXPECT_EQ(packet.HasChanged(Change::kStamp), c.movedTo != nullptr) << c.path;
  }
}

TEST_F(WebStateCheckTest, ARelativeTemporaryRedirectIsFollowedWithoutMovingTheLink) {
  HTTPLinkResourceStatePacket packet = WebPacket(nginx_->url() + "/relative");
  CheckLinkState(packet);
  EXPECT_EQ(packet.GetState(), 0);
  EXPECT_FALSE(packet.HasChanged(Change::kResourceURI));
  EXPECT_EQ(packet.GetSize(), kPage.size());
}

struct EndCase {
  const char* path;
  const char* counted;  // requests of this prefix in the access log
  int requests;
};

TEST_F(WebStateCheckTest, WalksEndingOnARedirectOrARefusalGiveMissingAndNoStamp) {
  const EndCase cases[] = {
      {"/nohead", "/nohead", 1},      // HEAD refused with 405
      {"/tofile", "/tofile", 1},      // a redirect to a file: URL is not followed
      {"/movedtofile", "/movedtofile", 1},
      {"/a", "/a", 1},                // /a -> /b -> /a: the cycle ends the walk
      {"/hop/1", "/hop/", static_cast<int>(kWebCheckSteps)},  // never-ending distinct redirects
  };
  for (const EndCase& c : cases) {
    const int before = RequestsFor(c.counted);
    HTTPLinkResourceStatePacket packet = WebPacket(nginx_->url() + c.path);
    packet.SetState(0);
    packet.ClearChanges();
    CheckLinkState(packet);
    EXPECT_EQ(packet.GetState(), 1) << c.path;
    EXPECT_FALSE(packet.HasChanged(Change::kStamp)) << c.path;
    EXPECT_FALSE(packet.HasChanged(Change::kResourceURI)) << c.path;
    EXPECT_FALSE(packet.HasChanged(Change::kSize)) << c.path;
    const int expected = c.requests;
    const std::string log = nginx_->logWhen("logs/access.log", [&](const std::string&) {
      return RequestsFor(c.counted) - before >= expected;
    });
    EXPECT_EQ(RequestsFor(c.counted) - before, expected) << c.path << "\n" << log;
  }
}

// Only the server's refusals mean missing; a server that is busy, failing
// or not there gives the server-error state, and the link keeps its URI.
TEST_F(WebStateCheckTest, TransientFailuresAreServerErrorsNotMissing) {
  const std::string nobody = "http://127.0.0.1:" + std::to_string(vctest::FreePort::find()) + "/page.html";
  const struct {
    std::string url;
    int32 state;
  } cases[] = {
      {nginx_->url() + "/busy", 3},        {nginx_->url() + "/failing", 3},
      {nginx_->url() + "/unavailable", 3}, {nginx_->url() + "/moved-unavailable", 3},
      {nobody, 3},                         {nginx_->url() + "/dead.html", 1},
      {nginx_->url() + "/gone", 1},        {nginx_->url() + "/nohead", 1},
      {nginx_->url() + "/forbidden", 4},
  };
  for (const auto& c : cases) {
    HTTPLinkResourceStatePacket packet = WebPacket(c.url);
    packet.SetState(0);
    packet.ClearChanges();
    CheckLinkState(packet);
    EXPECT_EQ(packet.GetState(), c.state) << c.url;
    EXPECT_FALSE(packet.HasChanged(Change::kResourceURI)) << c.url;
    EXPECT_FALSE(packet.HasChanged(Change::kStamp)) << c.url;
  }
}

TEST_F(WebStateCheckTest, AnAnswerWithoutTimeOrSizeGivesNoStamp) {
  ScriptedServer bare([](ScriptedServer::Connection& connection) {
    connection.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
  });
  HTTPLinkResourceStatePacket packet = WebPacket(bare.url("/bare"));
  CheckLinkState(packet);
  EXPECT_EQ(packet.GetState(), 0);
  EXPECT_TRUE(packet.HasChanged(Change::kState));
  EXPECT_FALSE(packet.HasChanged(Change::kStamp));
  EXPECT_FALSE(packet.HasChanged(Change::kModificationTime));
  EXPECT_FALSE(packet.HasChanged(Change::kSize));
}

TEST_F(WebStateCheckTest, RefusalsOfAWebServerMarkNoToken) {
  ScriptedServer refusing([](ScriptedServer::Connection& connection) {
    connection.Send("HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  });
  HTTPLinkResourceStatePacket packet = WebPacket(refusing.url("/private"));
  CheckLinkState(packet);
  EXPECT_EQ(packet.GetState(), 4);
  EXPECT_FALSE(packet.IsUnauthenticated()) << "a web server's refusal asks the panel for nothing";
}

TEST_F(WebStateCheckTest, NothingChangesWithoutAURL) {
  HTTPLinkResourceStatePacket packet = WebPacket("");
  CheckLinkState(packet);
  EXPECT_FALSE(packet.HasAnyChange());
}

}  // namespace
}  // namespace statechecktest
