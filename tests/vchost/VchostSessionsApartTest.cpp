// Several vchost sessions at once on one document and one session data: a
// session that changes a document holds its lock from opening to saving, so
// parallel changes all land; one that waits too long fails with the holder's
// process ID; a session writes back only the settings it changed. Each case
// runs its processes at once, again and again within a time bound, since a
// lost change shows only when the processes happen to overlap.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "HostFixture.h"
#include "SandboxedHome.h"
#include "VchostRun.h"
#include "vctest/NginxServer.h"
#include "vctest/ProcessRunner.h"
#include "vctest/ScopedEnvironment.h"
#include "vctest/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Rounds of a case: as many as fit in the bound, up to the most.
constexpr int kMostRounds = 300;
constexpr auto kRoundsBound = std::chrono::seconds(20);

class VchostSessionsApartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document_ = (home_.path() / "shared.vcdoc").string();
    ASSERT_EQ(Run({"new", document_}).exitCode, 0);
  }
  vctest::VchostResult Run(const std::vector<std::string>& arguments) {
    return vctest::RunVchost(arguments, home_.path().string());
  }
  // Starts every command at once and waits for all; the exit status of each
  // (-1 when it did not end within the minute), its standard error in `errors`.
  std::vector<int> RunTogether(const std::vector<std::vector<std::string>>& commands,
                               std::vector<std::string>* errors = nullptr) {
    std::vector<std::unique_ptr<vctest::ProcessRunner>> runners;
    for (std::size_t index = 0; index < commands.size(); ++index) {
      std::vector<std::string> arguments{vctest::VchostProgram()};
      arguments.insert(arguments.end(), commands[index].begin(), commands[index].end());
      runners.push_back(std::make_unique<vctest::ProcessRunner>());
      runners.back()->start(arguments, Output(index, "out"), Output(index, "err"));
    }
    std::vector<int> statuses;
    for (std::size_t index = 0; index < runners.size(); ++index) {
      const auto status = runners[index]->waitForExit(std::chrono::minutes(1));
      statuses.push_back(status ? status->exitCode() : -1);
      if (errors != nullptr) errors->push_back(vctest::TempFolder::readFile(Output(index, "err")));
    }
    return statuses;
  }
  fs::path Output(std::size_t index, const char* kind) const {
    return home_.path() / ("run" + std::to_string(index) + "." + kind);
  }
  std::size_t FrameCount() {
    const nlohmann::json layout = nlohmann::json::parse(Run({"--json", "spread", document_}).standardOutput, nullptr, false);
    std::size_t frames = 0;
    for (const auto& spread : layout["layout"]["spreads"]) {
      for (const auto& item : spread["items"]) frames += item["kind"] == "graphic frame";
    }
    return frames;
  }
  std::size_t LinkCount() {
    const nlohmann::json links = nlohmann::json::parse(Run({"--json", "links", document_}).standardOutput, nullptr, false);
    return links["links"].size();
  }
  std::vector<std::string> Frame(int index) {
    return {"frame", document_, "--graphic", std::to_string(10 + index % 40 * 12) + "," + std::to_string(10 + index / 40 * 12) + ",10,10"};
  }

  vctest::SandboxedHome home_;
  std::string document_;
};

TEST_F(VchostSessionsApartTest, ParallelFramesAllLand) {
  std::size_t expected = 0;
  int rounds = 0;
  const auto deadline = Clock::now() + kRoundsBound;
  for (; rounds < kMostRounds && (rounds < 3 || Clock::now() < deadline); ++rounds) {
    // Ten at once first, as a team of designers might; then smaller rounds.
    const int together = rounds == 0 ? 10 : 3;
    std::vector<std::vector<std::string>> commands;
    for (int index = 0; index < together; ++index) commands.push_back(Frame(static_cast<int>(expected) + index));
    std::vector<std::string> errors;
    const std::vector<int> statuses = RunTogether(commands, &errors);
    for (std::size_t index = 0; index < statuses.size(); ++index) ASSERT_EQ(statuses[index], 0) << errors[index];
    expected += static_cast<std::size_t>(together);
    ASSERT_EQ(FrameCount(), expected) << "round " << rounds;
  }
  RecordProperty("rounds", rounds);
}

TEST_F(VchostSessionsApartTest, ParallelImportsKeepEveryLink) {
  vctest::NginxServer web;
  for (int index = 0; index < 12; ++index) web.writeDocument("p" + std::to_string(index) + ".png", std::string(300 + index, 'p'));
  std::size_t expected = 0;
  int rounds = 0;
  const auto deadline = Clock::now() + kRoundsBound;
  for (; rounds < kMostRounds && (rounds < 3 || Clock::now() < deadline); ++rounds) {
    std::vector<std::string> first{"import", document_};
    std::vector<std::string> second{"import", document_};
    for (int index = 0; index < 6; ++index) {
      first.push_back(web.url() + "/p" + std::to_string(index) + ".png");
      second.push_back(web.url() + "/p" + std::to_string(index + 6) + ".png");
    }
    std::vector<std::string> errors;
    const std::vector<int> statuses = RunTogether({first, second}, &errors);
    ASSERT_EQ(statuses[0], 0) << errors[0];
    ASSERT_EQ(statuses[1], 0) << errors[1];
    expected += 12;
    ASSERT_EQ(LinkCount(), expected) << "round " << rounds;
  }
  RecordProperty("rounds", rounds);
}

TEST_F(VchostSessionsApartTest, AChangeWaitsForTheHolderAndThenFailsWithItsProcessID) {
  vctest::ScopedEnvironment environment;
  environment.Set("VCHOST_LOCK_WAIT", "1");
  vctest::ProcessRunner watch;
  watch.start({vctest::VchostProgram(), "watch", document_, "--for", "4"}, home_.path() / "watch.out",
              home_.path() / "watch.err");
  // The watch holds the document once its lock file names it.
  const fs::path lockFile = home_.path() / ".shared.vcdoc.lock";
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  while (vctest::TempFolder::readFile(lockFile).empty() && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(vctest::TempFolder::readFile(lockFile).empty()) << "the watch never took the document";
  const auto started = Clock::now();
  const vctest::VchostResult refused = Run(Frame(0));
  const auto waited = Clock::now() - started;
  EXPECT_EQ(refused.exitCode, 1) << refused.standardOutput;
  EXPECT_NE(refused.standardError.find(document_ + ": in use by another session (pid " + std::to_string(watch.pid()) + ")"),
            std::string::npos)
      << refused.standardError;
  EXPECT_GE(waited, std::chrono::milliseconds(900)) << "it waited for the holder first";
  // Reading needs no lock.
  const vctest::VchostResult read = Run({"links", document_});
  EXPECT_EQ(read.exitCode, 0) << read.standardError;
  const auto ended = watch.waitForExit(std::chrono::seconds(30));
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->exitCode(), 0);
  EXPECT_FALSE(fs::exists(lockFile)) << "the lock file goes with its holder";
  EXPECT_EQ(Run(Frame(1)).exitCode, 0) << "the document is free again";
  EXPECT_EQ(FrameCount(), 1u);
}

// Within a run, a document a reading command opened is locked when a
// changing command comes to it; when another session saved it meanwhile, the
// change is refused rather than written over theirs.
TEST_F(VchostSessionsApartTest, ARunRefusesToChangeADocumentAnotherSessionSavedSinceItReadIt) {
  const fs::path commands = home_.path() / "commands";
  ASSERT_EQ(::mkfifo(commands.c_str(), 0600), 0);
  vctest::ProcessRunner run;
  run.start({vctest::VchostProgram(), "run", commands.string()}, home_.path() / "run.out", home_.path() / "run.err");
  {
    std::ofstream lines(commands);
    lines << "links " << document_ << std::endl;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (vctest::TempFolder::readFile(home_.path() / "run.out").empty() && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(vctest::TempFolder::readFile(home_.path() / "run.out"), "No links.\n");
    ASSERT_EQ(Run(Frame(0)).exitCode, 0) << "the reading run holds no lock";
    std::vector<std::string> frame = Frame(1);
    lines << frame[0] << " " << frame[1] << " " << frame[2] << " " << frame[3] << std::endl;
  }
  const auto ended = run.waitForExit(std::chrono::seconds(30));
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->exitCode(), 1);
  EXPECT_NE(vctest::TempFolder::readFile(home_.path() / "run.err").find(document_ + ": changed by another session"),
            std::string::npos)
      << vctest::TempFolder::readFile(home_.path() / "run.err");
  EXPECT_EQ(FrameCount(), 1u) << "the other session's frame is kept";
}

// A document reached through a symbolic link is the file the link names:
// the save replaces that file, the link stays, and a second session reaching
// the file by its own name meets the same lock.
TEST_F(VchostSessionsApartTest, ADocumentThroughALinkIsSavedIntoTheFileAndSharesItsLock) {
  const fs::path link = home_.path() / "link.vcdoc";
  fs::create_symlink("shared.vcdoc", link);
  int rounds = 0;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  for (; rounds < kMostRounds && (rounds < 3 || Clock::now() < deadline); ++rounds) {
    std::vector<std::string> throughLink = Frame(2 * rounds);
    throughLink[1] = link.string();
    std::vector<std::string> errors;
    const std::vector<int> statuses = RunTogether({throughLink, Frame(2 * rounds + 1)}, &errors);
    ASSERT_EQ(statuses[0], 0) << errors[0];
    ASSERT_EQ(statuses[1], 0) << errors[1];
    ASSERT_TRUE(fs::is_symlink(link));
    ASSERT_EQ(FrameCount(), static_cast<std::size_t>(2 * rounds + 2)) << "round " << rounds;
  }
}

// Saves never replace what is not a regular file: a FIFO (which a reader
// would block on) or a folder in place of the report or the document stays.
TEST_F(VchostSessionsApartTest, ASaveRefusesATargetThatIsNotARegularFile) {
  const fs::path fifo = home_.path() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path folder = home_.folder().makeFolder("folder.html");
  for (const fs::path& target : {fifo, folder}) {
    const vctest::VchostResult report = Run({"report", document_, "--html", target.string()});
    EXPECT_EQ(report.exitCode, 1) << target;
    EXPECT_NE(report.standardError.find("not a regular file"), std::string::npos) << report.standardError;
    const vctest::VchostResult made = Run({"new", target.string()});
    EXPECT_NE(made.exitCode, 0) << target;
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_directory(folder));
  // The document itself replaced by a FIFO: opening fails, and nothing replaces it.
  fs::remove(document_);
  ASSERT_EQ(::mkfifo(document_.c_str(), 0600), 0);
  EXPECT_EQ(Run(Frame(0)).exitCode, 1);
  EXPECT_TRUE(fs::is_fifo(document_));
}

// Settings changed by two sessions at once both stay: each writes back only
// what it changed, into what the other wrote.
TEST_F(VchostSessionsApartTest, ParallelSessionsKeepEachOthersSettings) {
  int rounds = 0;
  const auto deadline = Clock::now() + kRoundsBound;
  for (; rounds < kMostRounds && (rounds < 3 || Clock::now() < deadline); ++rounds) {
    const std::string token = "token-" + std::to_string(rounds);
    const std::string resolution = rounds % 2 == 0 ? "high" : "low";
    std::vector<std::string> errors;
    const std::vector<int> statuses = RunTogether(
        {{"script", "set", "korvexAccessToken", token}, {"prefs", "link-resolution", resolution}}, &errors);
    ASSERT_EQ(statuses[0], 0) << errors[0];
    ASSERT_EQ(statuses[1], 0) << errors[1];
    ASSERT_EQ(Run({"script", "get", "korvexAccessToken"}).standardOutput, token + "\n") << "round " << rounds;
    const nlohmann::json prefs = nlohmann::json::parse(Run({"--json", "prefs"}).standardOutput, nullptr, false);
    ASSERT_EQ(prefs["link_resolution_name"], resolution) << "round " << rounds;
  }
  RecordProperty("rounds", rounds);
}

// A watch that changes the session data (here its first start, which sets
// what a fresh installation sets) keeps a token another session set while it
// ran.
TEST_F(VchostSessionsApartTest, ATokenSetDuringAWatchSurvivesTheWatchsQuit) {
  for (int round = 0; round < 3; ++round) {
    fs::remove_all(home_.ProfileFolder());
    vctest::ProcessRunner watch;
    watch.start({vctest::VchostProgram(), "watch", document_, "--for", "2"}, home_.path() / "watch.out",
                home_.path() / "watch.err");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(watch.running()) << vctest::TempFolder::readFile(home_.path() / "watch.err");
    const std::string token = "set-during-watch-" + std::to_string(round);
    ASSERT_EQ(Run({"script", "set", "korvexAccessToken", token}).exitCode, 0);
    const auto ended = watch.waitForExit(std::chrono::seconds(30));
    ASSERT_TRUE(ended);
    ASSERT_EQ(ended->exitCode(), 0) << vctest::TempFolder::readFile(home_.path() / "watch.err");
    EXPECT_EQ(Run({"script", "get", "korvexAccessToken"}).standardOutput, token + "\n") << "round " << round;
  }
}

}  // namespace
