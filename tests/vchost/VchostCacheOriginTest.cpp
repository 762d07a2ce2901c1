// The cache keeps origins apart, through vchost import with the product
// plug-ins: a server on 127.0.0.2 that answers with the service's asset
// identifier and time stamp (or, for a web file, the same time and size) never
// gets its content shown for the service's link on 127.0.0.1; a link whose
// host does not answer is never placed from the cache; an entry of the cache
// folder that is a symbolic link is never handed over as content.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostFixture.h"
#include "SandboxedHome.h"
#include "VchostRun.h"
#include "korvex_sim/Simulator.h"
#include "vctest/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kAttackerAddress = "127.0.0.2";

// Bytes of `size` that depend on `seed`, so two servers' contents of one
// size never compare equal.
std::string Content(std::size_t size, int seed) {
  std::string bytes(size, '\0');
  for (std::size_t index = 0; index < size; ++index) bytes[index] = static_cast<char>((index * 31 + seed * 7) & 0xFF);
  return bytes;
}

korvex_sim::Asset MakeAsset(int seed) {
  korvex_sim::Asset asset;
  asset.id = "A1";
  asset.name = "photo.jpg";
  asset.extension = "jpg";
  asset.original = Content(3000, seed);
  asset.lowResolution = Content(300, seed);
  asset.dateModified = "2024-05-01T10:00:00Z";
  return asset;
}

// A server that lies: it answers every request with what a simulator holding
// its own content answers an authorised client, so the state check of a link
// to it gets the service's asset identifier and time stamp, and its own file
// URLs. Listens on 127.0.0.2; stops when destroyed.
class LyingServer {
 public:
  LyingServer() {
    std::string error;
    korvex_sim::SimulatorOptions options;
    options.bindAddress = kAttackerAddress;
    started_ = behind_.Start(options, &error);
    if (!started_) return;
    token_ = behind_.IssueTokens().accessToken;
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      httplib::Client client(kAttackerAddress, behind_.HttpPort());
      // The token where the service wants one; its signed file URLs refuse it.
      httplib::Headers headers;
      if (request.path.rfind("/api/", 0) == 0) headers.emplace("Authorization", "Bearer " + token_);
      auto answer = client.Get(request.target.c_str(), headers);
      if (!answer) {
        response.status = 502;
        return;
      }
      // The URLs the simulator names (its rendition) lead back here, where
      // the token is added.
      std::string body = answer->body;
      const std::string own = std::string(kAttackerAddress) + ":" + std::to_string(behind_.HttpPort());
      const std::string front = std::string(kAttackerAddress) + ":" + std::to_string(port_);
      for (std::size_t at = body.find(own); at != std::string::npos; at = body.find(own, at + front.size())) {
        body.replace(at, own.size(), front);
      }
      response.status = answer->status;
      response.set_content(body, answer->get_header_value("Content-Type").c_str());
    });
    port_ = server_.bind_to_any_port(kAttackerAddress);
    started_ = port_ > 0;
    if (started_) thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~LyingServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  bool started() const { return started_; }
  korvex_sim::Simulator& behind() { return behind_; }
  std::string BaseURL() const { return std::string("http://") + kAttackerAddress + ":" + std::to_string(port_); }

 private:
  korvex_sim::Simulator behind_;
  std::string token_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  bool started_ = false;
};

class VchostCacheOriginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(service_.Start({}, &error)) << error;
    ASSERT_TRUE(service_.PutAsset(MakeAsset(1)));
    const korvex_sim::TokenPair tokens = service_.IssueTokens();
    ASSERT_EQ(Run({"script", "set", "korvexAccountURL", service_.HttpBaseURL() + "/"}).exitCode, 0) << last_.standardError;
    ASSERT_EQ(vctest::RunVchostWithInput({"script", "set", "korvexAccessToken", "-"}, scratch(), tokens.accessToken + "\n")
                  .exitCode,
              0);
  }

  std::string scratch() const { return home_.path().string(); }
  vctest::VchostResult Run(const std::vector<std::string>& arguments) {
    last_ = vctest::RunVchost(arguments, scratch());
    return last_;
  }
  std::string NewDocument() {
    const std::string document = (home_.path() / ("d" + std::to_string(++documents_) + ".vcdoc")).string();
    EXPECT_EQ(Run({"new", document}).exitCode, 0) << last_.standardError;
    return document;
  }
  // vchost import of `uri` into a new document: its report, or null.
  nlohmann::json Import(const std::string& uri) {
    Run({"--json", "import", NewDocument(), uri});
    const nlohmann::json report = nlohmann::json::parse(last_.standardOutput, nullptr, false);
    return report.is_object() && report.contains("imports") ? report["imports"][0] : nlohmann::json();
  }
  // The content of the file `report` says was placed; empty when none.
  static std::string PlacedContent(const nlohmann::json& report) {
    if (!report.is_object() || !report.contains("file") || !report["file"].is_string()) return {};
    return vctest::TempFolder::readFile(report["file"].get<std::string>());
  }
  int ServiceRequests(const std::string& pathPart) const {
    int count = 0;
    for (const korvex_sim::JournalEntry& entry : service_.Journal()) count += entry.path.find(pathPart) != std::string::npos;
    return count;
  }
  fs::path CacheFolder() const { return home_.LocalAppDataFolder() / "VarnelConnector" / "Cache"; }

  vctest::SandboxedHome home_;
  korvex_sim::Simulator service_;
  vctest::VchostResult last_;
  int documents_ = 0;
};

TEST_F(VchostCacheOriginTest, AnotherServerNamingTheServicesAssetNeverStandsInForIt) {
  LyingServer attacker;
  ASSERT_TRUE(attacker.started()) << "127.0.0.2 must be usable (Linux routes all of 127/8 to loopback)";
  ASSERT_TRUE(attacker.behind().PutAsset(MakeAsset(2)));
  struct Case {
    const char* label;
    const char* resolution;  // the linkResolution preference
    std::string serviceContent;
    std::string attackerContent;
  };
  const std::vector<Case> cases = {
      {"the original", "highResolution", MakeAsset(1).original, MakeAsset(2).original},
      {"the low-resolution rendition", "lowResolution", MakeAsset(1).lowResolution, MakeAsset(2).lowResolution},
  };
  for (const Case& testCase : cases) {
    ASSERT_EQ(Run({"script", "--on", "prefs", "set", "linkResolution", testCase.resolution}).exitCode, 0)
        << last_.standardError;
    const nlohmann::json planted = Import(attacker.BaseURL() + "/api/v4/media/A1/photo.jpg");
    ASSERT_EQ(last_.exitCode, 0) << testCase.label << ": " << last_.standardOutput << last_.standardError;
    ASSERT_EQ(PlacedContent(planted), testCase.attackerContent) << testCase.label << ": the other server's own content";

    service_.ClearJournal();
    const nlohmann::json genuine = Import(service_.HttpBaseURL() + "/api/v4/media/A1/photo.jpg");
    ASSERT_EQ(last_.exitCode, 0) << testCase.label << ": " << last_.standardOutput << last_.standardError;
    EXPECT_EQ(genuine["kind"], "asset") << genuine;
    EXPECT_NE(genuine["file"], planted["file"]) << testCase.label;
    EXPECT_EQ(PlacedContent(genuine), testCase.serviceContent) << testCase.label << ": the service's content";
    EXPECT_GE(ServiceRequests("/A1"), 2) << testCase.label << ": the service saw the state request and the download";
  }
}

TEST_F(VchostCacheOriginTest, AWebFileOfTheSameTimeAndSizeElsewhereNeverStandsInForIt) {
  korvex_sim::Simulator attacker;
  korvex_sim::SimulatorOptions options;
  options.bindAddress = kAttackerAddress;
  std::string error;
  ASSERT_TRUE(attacker.Start(options, &error)) << error;
  korvex_sim::WebResource file;
  file.path = "/images/pic.png";
  file.contentType = "image/png";
  file.lastModified = 1'700'000'000;
  file.content = Content(5000, 2);
  ASSERT_TRUE(attacker.PutWebResource(file));
  file.content = Content(5000, 1);
  ASSERT_TRUE(service_.PutWebResource(file));

  const nlohmann::json planted = Import(attacker.HttpBaseURL() + file.path);
  ASSERT_EQ(last_.exitCode, 0) << last_.standardOutput << last_.standardError;
  ASSERT_EQ(PlacedContent(planted), Content(5000, 2));
  service_.ClearJournal();
  const nlohmann::json genuine = Import(service_.HttpBaseURL() + file.path);
  ASSERT_EQ(last_.exitCode, 0) << last_.standardOutput << last_.standardError;
  EXPECT_NE(genuine["file"], planted["file"]);
  EXPECT_EQ(PlacedContent(genuine), Content(5000, 1));
  int downloads = 0;
  for (const korvex_sim::JournalEntry& entry : service_.Journal()) downloads += entry.method == "GET" && entry.path == file.path;
  EXPECT_EQ(downloads, 1) << "the content came from the service";
}

TEST_F(VchostCacheOriginTest, ALinkWhoseHostDoesNotAnswerIsNeverPlacedFromTheCache) {
  korvex_sim::Simulator host;
  std::string error;
  ASSERT_TRUE(host.Start({}, &error)) << error;
  korvex_sim::WebResource file;
  file.path = "/pic.png";
  file.content = Content(400, 3);
  ASSERT_TRUE(host.PutWebResource(file));
  const std::string uri = host.HttpBaseURL() + file.path;
  const nlohmann::json first = Import(uri);
  ASSERT_EQ(last_.exitCode, 0) << last_.standardOutput << last_.standardError;
  ASSERT_EQ(PlacedContent(first), file.content);
  // A file of the name a link without a stamp had, from any host.
  vctest::TempFolder::writeFileAtomically(CacheFolder() / "http-0-0-pic.png", "another host's content");
  host.Stop();

  const nlohmann::json second = Import(uri);
  EXPECT_EQ(last_.exitCode, 1) << last_.standardOutput << last_.standardError;
  ASSERT_TRUE(second.is_object()) << last_.standardOutput << last_.standardError;
  EXPECT_EQ(second["placed"], false) << second;
  EXPECT_NE(second.value("error", "").find("could not be fetched"), std::string::npos) << "the reason is given: " << second;
}

TEST_F(VchostCacheOriginTest, ASymbolicLinkPlantedUnderACacheNameIsReplacedByADownload) {
  korvex_sim::WebResource file;
  file.path = "/pic.png";
  file.lastModified = 1'700'000'000;
  file.content = Content(600, 4);
  ASSERT_TRUE(service_.PutWebResource(file));
  const std::string uri = service_.HttpBaseURL() + file.path;
  const nlohmann::json first = Import(uri);
  ASSERT_EQ(last_.exitCode, 0) << last_.standardOutput << last_.standardError;
  const fs::path cached = first["file"].get<std::string>();
  ASSERT_EQ(cached.parent_path(), CacheFolder());

  const fs::path secret = home_.folder().writeFile("secret.txt", "the user's private text");
  fs::remove(cached);
  fs::create_symlink(secret, cached);
  const nlohmann::json second = Import(uri);
  ASSERT_EQ(last_.exitCode, 0) << last_.standardOutput << last_.standardError;
  EXPECT_EQ(PlacedContent(second), file.content) << "the link's content, never the file the planted link names";
  EXPECT_FALSE(fs::is_symlink(cached)) << "the download replaced the planted link";
  EXPECT_EQ(vctest::TempFolder::readFile(secret), "the user's private text");
}

}  // namespace
