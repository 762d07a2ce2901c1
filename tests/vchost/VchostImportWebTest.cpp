// vchost import of web links from a real nginx through the product plug-in:
// the content lands in the cache, a second placing is served from it, and a
// vchost killed in the middle of a download never leaves a partial file that
// a later run would serve.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "HostFixture.h"
#include "SandboxedHome.h"
#include "VchostRun.h"
#include "korvex_sim/Simulator.h"
#include "vctest/NginxServer.h"
#include "vctest/ProcessRunner.h"
#include "vctest/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Bytes that differ from position to position, so a truncated or shifted
// copy never compares equal.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  // The multiplication alone would repeat every 256 bytes; the quotient breaks that cycle. Byte 0
  // is 0, while byte 256 is (33536 + 1) & 0xFF = 1. A shorter pattern is still the beginning of a
  // longer one, so patterns of different sizes are told apart by their length.
  for (std::size_t index = 0; index < size; ++index) bytes[index] = static_cast<char>((index * 131 + index / 251) & 0xFF);
  return bytes;
}

// Holds the sandboxed home and an empty document. Each test starts the servers it needs in its own
// body, and the cache folder lies in the home, so commands of one test share the cache and tests
// do not.
class VchostImportWebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document_ = (home_.path() / "web.vcdoc").string();
    ASSERT_EQ(vctest::RunVchost({"new", document_}, home_.path().string()).exitCode, 0);
  }
  // Returns the entry of the one URL imported, or null when the output is no JSON object. Callers
  // keep it in a variable that is not const: operator[] then turns null into an object and the
  // check of "placed" fails instead of throwing.
  nlohmann::json Import(const std::string& url) {
    last_ = vctest::RunVchost({"--json", "import", document_, url}, home_.path().string());
    EXPECT_EQ(last_.exitCode, 0) << last_.standardError;
    nlohmann::json report = nlohmann::json::parse(last_.standardOutput, nullptr, false);
    return report.is_object() ? report["imports"][0] : nlohmann::json();
  }
  static int Requests(const vctest::NginxServer& server, const std::string& path) {
    const std::string log = server.accessLog();
    int count = 0;
    // The space behind the path ends it, so a longer path with the same beginning is not counted.
    // Requests with another method, such as HEAD, are not counted either.
    for (std::size_t at = log.find("GET " + path + " "); at != std::string::npos; at = log.find("GET " + path + " ", at + 1)) ++count;
    return count;
  }
  fs::path CacheFolder() const { return home_.path() / ".local/share/VarnelConnector/Cache"; }
  std::set<std::string> CacheFiles() const {
    std::set<std::string> names;
    // With an error code the iterator over a folder that does not exist yet is simply empty
    // instead of throwing. The test that kills a download relies on this, as it polls before the
    // cache may have been created.
    std::error_code failure;
    for (const auto& entry : fs::directory_iterator(CacheFolder(), failure)) names.insert(entry.path().filename().string());
    return names;
  }

  vctest::SandboxedHome home_;
  vctest::VchostResult last_;
  std::string document_;
};

TEST_F(VchostImportWebTest, WebLinkIsDownloadedOnceIntoTheCacheAndPlacedAgainFromIt) {
  vctest::NginxServer server;
  const std::string content = Pattern(200000);
  server.writeDocument("images/photo.jpg", content);
  const std::string url = server.url() + "/images/photo.jpg";

  nlohmann::json first = Import(url);
  ASSERT_EQ(first["placed"], true) << first;
  EXPECT_EQ(first["kind"], "web");
  EXPECT_EQ(first["size"], content.size());
  const fs::path file = first["file"].get<std::string>();
  EXPECT_EQ(file.parent_path(), CacheFolder());
  EXPECT_EQ(vctest::TempFolder::readFile(file), content);

  nlohmann::json second = Import(url);
  ASSERT_EQ(second["placed"], true) << second;
  EXPECT_EQ(second["file"], first["file"]);
  EXPECT_EQ(second["resource"], first["resource"]) << "one resource for one URI";
  // One GET for two placings shows that the content was sent once. A header request made to check
  // the state would not show up in this number.
  EXPECT_EQ(Requests(server, "/images/photo.jpg"), 1) << server.accessLog();
}

TEST_F(VchostImportWebTest, AssetOriginalIsFetchedOnceAndPlacedAgainFromTheCacheWithoutARequest) {
  korvex_sim::Simulator simulator;
  std::string error;
  ASSERT_TRUE(simulator.Start({}, &error)) << error;
  korvex_sim::Asset asset;
  asset.id = "A1";
  asset.name = "photo.jpg";
  // The two renditions differ in length, 3000 bytes against 100, so the comparison with the placed
  // file shows which one was fetched.
  asset.original = Pattern(3000);
  asset.lowResolution = Pattern(100);
  asset.extension = "jpg";
  asset.dateModified = "2024-05-01T10:00:00Z";
  ASSERT_TRUE(simulator.PutAsset(asset));
  const korvex_sim::TokenPair tokens = simulator.IssueTokens();
  const std::string scratch = home_.path().string();
  ASSERT_EQ(vctest::RunVchost({"script", "set", "korvexAccountURL", simulator.HttpBaseURL() + "/"}, scratch).exitCode, 0);
  // The dash makes the command read the value from its standard input, so the token does not
  // appear among the arguments. This and the settings around it are made by separate commands, and
  // the later import relies on their being kept in the home.
  ASSERT_EQ(vctest::RunVchostWithInput({"script", "set", "korvexAccessToken", "-"}, scratch, tokens.accessToken + "\n").exitCode, 0);
  ASSERT_EQ(vctest::RunVchost({"script", "--on", "prefs", "set", "linkResolution", "highResolution"}, scratch).exitCode, 0);
  const std::string uri = simulator.HttpBaseURL() + "/api/v4/media/A1/photo.jpg";

  nlohmann::json first = Import(uri);
  ASSERT_EQ(first["placed"], true) << first << last_.standardError;
  EXPECT_EQ(first["kind"], "asset");
  EXPECT_EQ(vctest::TempFolder::readFile(first["file"].get<std::string>()), asset.original);
  EXPECT_FALSE(simulator.Journal().empty()) << "the original came from the service";

  // Requests of the first placing are dropped here, so the empty journal below speaks for the
  // second placing alone: not even a state check may reach the service.
  simulator.ClearJournal();
  nlohmann::json second = Import(uri);
  ASSERT_EQ(second["placed"], true) << second << last_.standardError;
  EXPECT_EQ(second["file"], first["file"]);
  EXPECT_TRUE(simulator.Journal().empty()) << simulator.Journal().size() << " request(s) for a cached original";
}

// The main thread's state checks take kept handles: a web link's header
// request and an asset's JSON request alternate on them in one run, and each
// kind still gets what it asks for (a web check leaves no header-only
// request behind for the asset's check).
TEST_F(VchostImportWebTest, WebAndAssetPlacingsAlternatingInOneRunEachCheckAsTheirOwn) {
  korvex_sim::Simulator simulator;
  std::string error;
  ASSERT_TRUE(simulator.Start({}, &error)) << error;
  vctest::NginxServer server;
  const korvex_sim::TokenPair tokens = simulator.IssueTokens();
  const std::string scratch = home_.path().string();
  ASSERT_EQ(vctest::RunVchost({"script", "set", "korvexAccountURL", simulator.HttpBaseURL() + "/"}, scratch).exitCode, 0);
  ASSERT_EQ(vctest::RunVchostWithInput({"script", "set", "korvexAccessToken", "-"}, scratch, tokens.accessToken + "\n").exitCode, 0);
  ASSERT_EQ(vctest::RunVchost({"script", "--on", "prefs", "set", "linkResolution", "highResolution"}, scratch).exitCode, 0);
  // Collects the commands in the order w0, M0, w1, M1, w2, M2, so a web link and an asset follow
  // each other throughout.
  std::string lines;
  for (int index = 0; index < 3; ++index) {
    const std::string id = "M" + std::to_string(index);
    korvex_sim::Asset asset;
    asset.id = id;
    asset.name = id + ".jpg";
    // Sizes are 3000 to 3002 here and 200 to 202 for the web files, so content that ended up under
    // the wrong link cannot compare equal.
    asset.original = Pattern(3000 + index);
    asset.lowResolution = Pattern(100 + index);
    asset.extension = "jpg";
    asset.dateModified = "2024-05-01T10:00:00Z";
    ASSERT_TRUE(simulator.PutAsset(asset));
    server.writeDocument("w" + std::to_string(index) + ".png", Pattern(200 + index));
    lines += "import " + document_ + " " + server.url() + "/w" + std::to_string(index) + ".png\n";
    lines += "import " + document_ + " " + simulator.HttpBaseURL() + "/api/v4/media/" + id + "/" + id + ".jpg\n";
  }
  // All six imports go to a single vchost through its standard input. Separate commands would not
  // put the two kinds of check after one another in one process.
  last_ = vctest::RunVchostWithInput({"run", "-"}, scratch, lines);
  ASSERT_EQ(last_.exitCode, 0) << last_.standardError;
  last_ = vctest::RunVchost({"--json", "links", document_}, scratch);
  const nlohmann::json links = nlohmann::json::parse(last_.standardOutput, nullptr, false);
  ASSERT_TRUE(links.is_object()) << last_.standardOutput << last_.standardError;
  ASSERT_EQ(links["links"].size(), 6u) << links;
  for (const nlohmann::json& link : links["links"]) {
    EXPECT_EQ(link["status"], "normal") << link;
    const std::string uri = link["uri"].get<std::string>();
    const bool web = uri.rfind(server.url(), 0) == 0;
    // Takes the digit before the last dot: "/w2.png" gives 2 and "/M1.jpg" gives 1. This works for
    // single digits only, so the loop above must stay below ten.
    const std::size_t index = static_cast<std::size_t>(uri[uri.rfind('.') - 1] - '0');
    EXPECT_EQ(vctest::TempFolder::readFile(link["file"].get<std::string>()), web ? Pattern(200 + index) : Pattern(3000 + index))
        << uri;
  }
  for (const korvex_sim::JournalEntry& entry : simulator.Journal()) EXPECT_EQ(entry.status, 200) << entry.path;
}

TEST_F(VchostImportWebTest, RunSharesTheDocumentBetweenImportScriptAndUndo) {
  vctest::NginxServer server;
  server.writeDocument("a.png", Pattern(100));
  server.writeDocument("b.png", Pattern(200));
  // The undo has to take back the latest step, the script's placing of b.png. Were the script to
  // work on a copy of its own, the undo would remove a.png instead, so the test checks which URI
  // is left as well as the count.
  const std::string commands = "import " + document_ + " " + server.url() + "/a.png\n" +
                               "script --doc " + document_ + " call placeHTTPLinks urls=" + server.url() + "/b.png\n" +
                               "undo " + document_ + "\n";
  const std::string file = home_.folder().writeFile("commands.txt", commands).string();
  last_ = vctest::RunVchost({"run", file}, home_.path().string());
  ASSERT_EQ(last_.exitCode, 0) << last_.standardError;
  last_ = vctest::RunVchost({"--json", "links", document_}, home_.path().string());
  nlohmann::json links = nlohmann::json::parse(last_.standardOutput, nullptr, false);
  ASSERT_TRUE(links.is_object()) << last_.standardOutput << last_.standardError;
  ASSERT_EQ(links["links"].size(), 1u) << links << "\nthe undo reached the script's placing in the same document";
  EXPECT_EQ(links["links"][0]["uri"], server.url() + "/a.png");
}

TEST_F(VchostImportWebTest, KilledDownloadLeavesNothingThatIsServedAndTheNextRunCompletesIt) {
  // A few seconds for the whole file, so the kill lands mid-transfer.
  vctest::NginxServer::Options options;
  // At 512 KiB a second the 2 MiB file takes about four seconds, which leaves time to see the
  // download begin and to kill it.
  options.serverDirectives = "location /slow/ { limit_rate 512k; }";
  vctest::NginxServer server(options);
  const std::string content = Pattern(2 * 1024 * 1024);
  server.writeDocument("slow/big.tif", content);
  const std::string url = server.url() + "/slow/big.tif";

  vctest::ProcessRunner killed;
  killed.start({vctest::VchostProgram(), "import", document_, url}, home_.path() / "killed.out", home_.path() / "killed.err");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The first name in the cache folder is the sign that the download has begun. The loop also ends
  // when the process exits or after ten seconds, so a failed start cannot hang the test.
  while (CacheFiles().empty() && killed.running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // SIGKILL cannot be caught, so vchost gets no chance to tidy up and whatever it had written
  // stays in the cache.
  ASSERT_TRUE(killed.sendSignal(SIGKILL)) << "the download ended before it could be interrupted";
  // The process must be gone before the folder is listed, or the listing could still change.
  killed.waitForExit(std::chrono::seconds(5));
  const std::set<std::string> afterKill = CacheFiles();
  ASSERT_FALSE(afterKill.empty()) << "the download had started";

  nlohmann::json placed = Import(url);
  ASSERT_EQ(placed["placed"], true) << placed << last_.standardError;
  const fs::path file = placed["file"].get<std::string>();
  EXPECT_EQ(afterKill.count(file.filename().string()), 0u) << "the partial download was never under the file's own name";
  EXPECT_EQ(vctest::TempFolder::readFile(file), content);
  // Comparing the whole set proves two things at once: the finished file is there, and the
  // leftover of the killed run is not.
  EXPECT_EQ(CacheFiles(), std::set<std::string>{file.filename().string()}) << "the abandoned download was removed";
}

}  // namespace
