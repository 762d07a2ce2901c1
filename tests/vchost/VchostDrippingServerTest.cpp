// vchost with the product plug-ins against a server that drips its content
// four bytes a second, with small bounds (vc.stall_timeout=5,
// vc.state_timeout=8): placing ends with the stall bound and fails with the
// reason; placing and dropping end at once on SIGINT with the document
// unchanged; vchost update ends within the state bound of SIGTERM or
// SIGINT, whatever the server does, and saves what was applied; a content
// download of update and watch --update against a server that sends 2 KiB a
// second forever (which no stall bound trips) ends at once on SIGTERM, and
// no part of it is left in the cache.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostFixture.h"
#include "SandboxedHome.h"
#include "VchostRun.h"
#include "vctest/HostileServer.h"
#include "vctest/ProcessRunner.h"
#include "vctest/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kStall = 5;
constexpr int kState = 8;

vctest::HostileServer::Options Dripping() {
  vctest::HostileServer::Options options;
  options.bodyBytes = 1 << 20;
  options.contentType = "image/png";
  options.bytesPerSecond = 4;
  return options;
}

class VchostDrippingServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path properties = home_.LocalAppDataFolder() / "VarnelConnector" / "VCKorvex.properties";
    home_.folder().writeFile(fs::relative(properties, home_.path()),
                             "vc.stall_timeout=" + std::to_string(kStall) + "\nvc.state_timeout=" +
                                 std::to_string(kState) + "\nvc.connect_timeout=5\n");
    document_ = (home_.path() / "drip.vcdoc").string();
    ASSERT_EQ(vctest::RunVchost({"new", document_}, scratch()).exitCode, 0);
  }
  std::string scratch() const { return home_.path().string(); }
  std::size_t LinkCount() {
    const vctest::VchostResult links = vctest::RunVchost({"--json", "links", document_}, scratch());
    const nlohmann::json report = nlohmann::json::parse(links.standardOutput, nullptr, false);
    return report.is_object() ? report["links"].size() : 999;
  }

  vctest::SandboxedHome home_;
  std::string document_;
};

TEST_F(VchostDrippingServerTest, PlacingADrippingWebFileEndsWithTheStallBound) {
  vctest::HostileServer server(Dripping());
  const auto start = Clock::now();
  const vctest::VchostResult placed = vctest::RunVchost({"--json", "import", document_, server.url() + "/pic.png"}, scratch());
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("import of a content URL dripping 4 bytes/s: ended after %.1f s\n", seconds);
  RecordProperty("cut_off_seconds", std::to_string(seconds));
  EXPECT_EQ(placed.exitCode, 1) << placed.standardOutput << placed.standardError;
  EXPECT_NE(placed.standardOutput.find("could not be fetched"), std::string::npos) << placed.standardOutput;
  EXPECT_LT(seconds, kStall + 6.0) << "the stall bound, plus a session's start and end";
  EXPECT_EQ(LinkCount(), 0u);
}

TEST_F(VchostDrippingServerTest, SigintEndsPlacingAndDroppingWithTheDocumentUnchanged) {
  vctest::HostileServer server(Dripping());
  const std::uintmax_t sizeBefore = fs::file_size(document_);
  for (const char* command : {"import", "drop"}) {
    vctest::ProcessRunner run;
    run.start({vctest::VchostProgram(), command, document_, server.url() + "/" + command + ".png"},
              home_.path() / "out.txt", home_.path() / "err.txt");
    const int accepted = server.accepted();
    const auto waitUntil = Clock::now() + 10s;
    while (server.accepted() == accepted && Clock::now() < waitUntil) std::this_thread::sleep_for(20ms);
    std::this_thread::sleep_for(500ms);  // inside the transfer
    ASSERT_TRUE(run.running()) << command << " ended before it could be interrupted";
    const auto signalled = Clock::now();
    ASSERT_TRUE(run.sendSignal(SIGINT));
    const auto status = run.waitForExit(std::chrono::seconds(kState));
    const double seconds = std::chrono::duration<double>(Clock::now() - signalled).count();
    std::printf("%s ended %.2f s after SIGINT\n", command, seconds);
    ASSERT_TRUE(status.has_value()) << command << " still ran " << kState << " s after SIGINT";
    EXPECT_NE(status->exitCode(), 0) << command << ": " << status->describe();
    EXPECT_EQ(fs::file_size(document_), sizeBefore) << command;
    EXPECT_EQ(LinkCount(), 0u) << command << ": the document is unchanged";
  }
}

TEST_F(VchostDrippingServerTest, UpdateEndsWithinTheStateBoundOfSigtermAndSavesWhatWasApplied) {
  vctest::HostileServer::Options quick;
  quick.bodyBytes = 300;
  quick.contentType = "image/png";
  vctest::HostileServer server(quick);
  const vctest::VchostResult placed = vctest::RunVchost({"import", document_, server.url() + "/pic.png"}, scratch());
  ASSERT_EQ(placed.exitCode, 0) << placed.standardOutput << placed.standardError;
  ASSERT_EQ(LinkCount(), 1u);

  vctest::HostileServer::Options dripping = Dripping();
  dripping.dripHead = true;  // the check's HEAD never gets its whole answer
  server.Change(dripping);
  for (const int signal : {SIGTERM, SIGINT}) {
    const auto savedBefore = fs::last_write_time(document_);
    vctest::ProcessRunner run;
    run.start({vctest::VchostProgram(), "--json", "update", document_}, home_.path() / "out.txt",
              home_.path() / "err.txt");
    const int accepted = server.accepted();
    const auto waitUntil = Clock::now() + 10s;
    while (server.accepted() == accepted && Clock::now() < waitUntil) std::this_thread::sleep_for(20ms);
    std::this_thread::sleep_for(500ms);  // the check is waiting for the dripping answer
    ASSERT_TRUE(run.running()) << "the update ended before it could be stopped";
    const auto signalled = Clock::now();
    ASSERT_TRUE(run.sendSignal(signal));
    const auto status = run.waitForExit(std::chrono::seconds(kState + 3));
    const double seconds = std::chrono::duration<double>(Clock::now() - signalled).count();
    std::printf("update ended %.1f s after %s\n", seconds, signal == SIGTERM ? "SIGTERM" : "SIGINT");
    ASSERT_TRUE(status.has_value()) << "the update still ran " << kState + 3 << " s after the signal";
    EXPECT_EQ(status->exitCode(), 1) << status->describe();
    const nlohmann::json report =
        nlohmann::json::parse(vctest::TempFolder::readFile(home_.path() / "out.txt"), nullptr, false);
    ASSERT_TRUE(report.is_object()) << vctest::TempFolder::readFile(home_.path() / "out.txt")
                                    << vctest::TempFolder::readFile(home_.path() / "err.txt");
    EXPECT_EQ(report["stopped"], signal == SIGTERM ? "SIGTERM" : "SIGINT") << report;
    EXPECT_NE(vctest::TempFolder::readFile(home_.path() / "err.txt").find("what was applied is saved"),
              std::string::npos);
    EXPECT_EQ(report["links"].size(), 1u) << report;
    // The first check that ended at its bound changed the link's state,
    // which was applied and saved; the second found the same.
    if (signal == SIGTERM) {
      EXPECT_NE(report["links"][0]["after"], report["links"][0]["before"]) << report;
      EXPECT_GT(fs::last_write_time(document_), savedBefore) << "the document was saved";
    }
    EXPECT_EQ(LinkCount(), 1u);
  }
}

TEST_F(VchostDrippingServerTest, WatchEndsWithinTheStateBoundOfSigtermWhateverTheServerDoes) {
  vctest::HostileServer::Options quick;
  quick.bodyBytes = 300;
  quick.contentType = "image/png";
  vctest::HostileServer server(quick);
  ASSERT_EQ(vctest::RunVchost({"import", document_, server.url() + "/pic.png"}, scratch()).exitCode, 0);
  vctest::HostileServer::Options dripping = Dripping();
  dripping.dripHead = true;  // the check's HEAD never gets its whole answer
  server.Change(dripping);
  // The watch checks at once (vc.link_status_interval is for later checks).
  vctest::ProcessRunner watch;
  watch.start({vctest::VchostProgram(), "--json", "watch", document_, "--for", "120"}, home_.path() / "out.txt",
              home_.path() / "err.txt");
  const int accepted = server.accepted();
  const auto waitUntil = Clock::now() + 20s;
  while (server.accepted() == accepted && Clock::now() < waitUntil) std::this_thread::sleep_for(20ms);
  ASSERT_GT(server.accepted(), accepted) << "the watch checked the link";
  std::this_thread::sleep_for(500ms);
  const auto signalled = Clock::now();
  ASSERT_TRUE(watch.sendSignal(SIGTERM));
  const auto status = watch.waitForExit(std::chrono::seconds(kState + 3));
  const double seconds = std::chrono::duration<double>(Clock::now() - signalled).count();
  std::printf("watch ended %.1f s after SIGTERM\n", seconds);
  ASSERT_TRUE(status.has_value()) << "the watch still ran " << kState + 3 << " s after SIGTERM";
  EXPECT_EQ(status->exitCode(), 0) << status->describe() << vctest::TempFolder::readFile(home_.path() / "err.txt");
  const std::string events = vctest::TempFolder::readFile(home_.path() / "out.txt");
  EXPECT_NE(events.find("\"reason\":\"SIGTERM\""), std::string::npos) << events;
  EXPECT_EQ(LinkCount(), 1u) << "the document reads back";
}

// What a stopped content download of one command must show.
struct StoppedDownloadCase {
  const char* name;
  std::vector<std::string> arguments;  // after "vchost --json"; the document is appended
  int exitCode;                        // the command's own stop path
};

void PrintTo(const StoppedDownloadCase& testCase, std::ostream* out) { *out << testCase.name; }

class VchostStoppedDownloadTest : public VchostDrippingServerTest,
                                  public ::testing::WithParamInterface<StoppedDownloadCase> {
 protected:
  fs::path CacheFolder() const { return home_.LocalAppDataFolder() / "VarnelConnector" / "Cache"; }
  // Every entry of the cache folder with its size.
  std::string CacheListing() const {
    std::string listing;
    if (!fs::exists(CacheFolder())) return listing;
    for (const fs::directory_entry& entry : fs::directory_iterator(CacheFolder())) {
      listing += entry.path().filename().string() + " " +
                 (entry.is_regular_file() ? std::to_string(entry.file_size()) : std::string("?")) + "\n";
    }
    return listing;
  }
};

TEST_P(VchostStoppedDownloadTest, SigtermEndsAContentDownloadThatNeverEndsAndLeavesNoPartOfIt) {
  const StoppedDownloadCase& testCase = GetParam();
  vctest::HostileServer::Options quick;
  quick.bodyBytes = 300;
  quick.contentType = "image/png";
  vctest::HostileServer server(quick);
  ASSERT_EQ(vctest::RunVchost({"import", document_, server.url() + "/pic.png"}, scratch()).exitCode, 0);
  const std::string cachedBefore = CacheListing();
  // The content grows (a new size: the link is out of date) and is sent at
  // 2 KiB a second, above the stall limit, without end.
  vctest::HostileServer::Options endless;
  endless.bodyBytes = 1ULL << 30;
  endless.contentType = "image/png";
  endless.bytesPerSecond = 2048;
  server.Change(endless);
  const auto savedBefore = fs::last_write_time(document_);

  std::vector<std::string> command{vctest::VchostProgram(), "--json"};
  command.insert(command.end(), testCase.arguments.begin(), testCase.arguments.end());
  command.insert(command.begin() + 3, document_);
  vctest::ProcessRunner run;
  run.start(command, home_.path() / "out.txt", home_.path() / "err.txt");
  // The check's HEAD gets a few bytes at most; past three seconds' worth the
  // content download is running.
  const std::uint64_t sentBefore = server.bodyBytesSent();
  const auto waitUntil = Clock::now() + 30s;
  while (server.bodyBytesSent() < sentBefore + 6 * 1024 && run.running() && Clock::now() < waitUntil)
    std::this_thread::sleep_for(50ms);
  ASSERT_TRUE(run.running()) << testCase.name << " ended before its download could be stopped: "
                             << vctest::TempFolder::readFile(home_.path() / "out.txt")
                             << vctest::TempFolder::readFile(home_.path() / "err.txt");
  ASSERT_GE(server.bodyBytesSent(), sentBefore + 6 * 1024) << "the content download did not start";
  const auto signalled = Clock::now();
  ASSERT_TRUE(run.sendSignal(SIGTERM));
  const auto status = run.waitForExit(std::chrono::seconds(kState));
  const double seconds = std::chrono::duration<double>(Clock::now() - signalled).count();
  std::printf("%s: ended %.2f s after SIGTERM during the content download\n", testCase.name, seconds);
  RecordProperty("ended_after_sigterm_seconds", std::to_string(seconds));
  ASSERT_TRUE(status.has_value()) << testCase.name << " still ran " << kState << " s after SIGTERM";
  EXPECT_LT(seconds, 4.0) << "a download ends within about a second of the stop";
  const std::string out = vctest::TempFolder::readFile(home_.path() / "out.txt");
  const std::string err = vctest::TempFolder::readFile(home_.path() / "err.txt");
  EXPECT_EQ(status->exitCode(), testCase.exitCode) << status->describe() << out << err;
  if (testCase.exitCode == 1) {
    const nlohmann::json report = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << out << err;
    EXPECT_EQ(report["stopped"], "SIGTERM") << report;
    EXPECT_EQ(report["updated"], 0) << report;
    EXPECT_NE(err.find("vchost: update: stopped by SIGTERM; what was applied is saved"), std::string::npos) << err;
  } else {
    EXPECT_NE(out.find("\"reason\":\"SIGTERM\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"saved\":true"), std::string::npos) << out;
  }
  // The check's new state (the link out of date) was applied and saved.
  EXPECT_GT(fs::last_write_time(document_), savedBefore) << "the document was saved";
  const vctest::VchostResult links = vctest::RunVchost({"--json", "links", document_}, scratch());
  EXPECT_NE(links.standardOutput.find("out of date"), std::string::npos) << links.standardOutput;
  // The half-downloaded content is nowhere: the cache holds what it held.
  EXPECT_EQ(CacheListing(), cachedBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, VchostStoppedDownloadTest,
    ::testing::Values(StoppedDownloadCase{"Update", {"update"}, 1},
                      StoppedDownloadCase{"WatchUpdate", {"watch", "--update", "--for", "120"}, 0}),
    [](const ::testing::TestParamInfo<StoppedDownloadCase>& info) { return std::string(info.param.name); });

}  // namespace
