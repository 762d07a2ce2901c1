// vchost run saves each changed document once: not after each of its
// commands, but at the end of its input or when SIGINT or SIGTERM asks it to
// stop; killed outright, it leaves the document as it was before the run.
// The run reads its lines from a FIFO that the test keeps open, so the run is
// caught between lines.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "VchostDocumentTest.h"
#include "vctest/ProcessRunner.h"
#include "vctest/TempFolder.h"

namespace {

using namespace std::chrono_literals;

class VchostRunSavesTest : public VchostDocumentTest {
 protected:
  void TearDown() override {
    if (writer_ >= 0) ::close(writer_);
  }
  std::string Content(const std::string& name) {
    return "vctest://" + home_.folder().writeFile(name, std::string(64, 'c')).string();
  }
  // Starts `vchost --json run -` reading from a FIFO the test writes.
  void StartRun() {
    const std::string fifo = (home_.path() / "lines.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Read and write, so that opening does not wait for the run's end and
    // the run sees the end of its input only when the test closes it.
    writer_ = ::open(fifo.c_str(), O_RDWR);
    ASSERT_GE(writer_, 0);
    output_ = home_.path() / "run.out";
    errors_ = home_.path() / "run.err";
    run_.start({vctest::VchostProgram(), "--plugins", vctest::TestPlugInsFolder("link-factory"), "--json", "run", "-"},
               output_, errors_, fifo);
  }
  void Send(const std::string& lines) {
    ASSERT_EQ(::write(writer_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  }
  // Waits until the run printed the report of `count` imports.
  bool AwaitImports(std::size_t count) {
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < end) {
      const std::string printed = vctest::TempFolder::readFile(output_);
      std::size_t found = 0;
      for (std::size_t at = printed.find("\"imports\""); at != std::string::npos; at = printed.find("\"imports\"", at + 1)) {
        ++found;
      }
      if (found >= count) return true;
      if (!run_.running()) return false;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }
  std::size_t SavedLinks() {
    nlohmann::json links = RunJson({"links", document_});
    EXPECT_EQ(last_.exitCode, 0) << last_.standardError;
    return links["links"].size();
  }

  int writer_ = -1;
  vctest::ProcessRunner run_;
  std::filesystem::path output_;
  std::filesystem::path errors_;
};

TEST_F(VchostRunSavesTest, ChangesAreSavedOnceAtTheEndOrOnAStopRequestAndNeverHalfWay) {
  struct Case {
    const char* name;
    int signal;  // 0: the input ends
    std::size_t savedLinks;
    int exitCode;  // -1: killed
    const char* message;
  };
  for (const Case& testCase : std::vector<Case>{
           {"end of input", 0, 2, 0, ""},
           {"SIGTERM", SIGTERM, 2, 1, "vchost: run: stopped by SIGTERM; the changes so far are saved"},
           {"SIGINT", SIGINT, 2, 1, "vchost: run: stopped by SIGINT; the changes so far are saved"},
           {"SIGKILL", SIGKILL, 0, -1, ""},
       }) {
    SCOPED_TRACE(testCase.name);
    std::filesystem::remove(document_);
    ASSERT_EQ(Run({"new", document_}).exitCode, 0) << last_.standardError;
    const std::string before = vctest::TempFolder::readFile(document_);
    ASSERT_NO_FATAL_FAILURE(StartRun());
    Send("import " + document_ + " " + Content("a.png") + "\n" + "import " + document_ + " " + Content("b.png") + "\n");
    ASSERT_TRUE(AwaitImports(2)) << vctest::TempFolder::readFile(errors_);
    EXPECT_EQ(vctest::TempFolder::readFile(document_), before) << "no save after a command of the run";

    if (testCase.signal == 0) {
      ::close(writer_);
      writer_ = -1;
    } else {
      ASSERT_TRUE(run_.sendSignal(testCase.signal));
    }
    const auto status = run_.waitForExit(60s);
    ASSERT_TRUE(status.has_value()) << "the run did not end";
    if (testCase.exitCode < 0) {
      EXPECT_EQ(status->signalNumber(), testCase.signal) << status->describe();
      EXPECT_EQ(vctest::TempFolder::readFile(document_), before) << "the document is as it was before the run";
    } else {
      EXPECT_EQ(status->exitCode(), testCase.exitCode) << status->describe();
      const std::string errors = vctest::TempFolder::readFile(errors_);
      if (*testCase.message == '\0') {
        EXPECT_EQ(errors.find("stopped by"), std::string::npos) << "a run that ends with its input was not stopped\n"
                                                                  << errors;
      } else {
        EXPECT_NE(errors.find(testCase.message), std::string::npos) << errors;
      }
    }
    EXPECT_EQ(SavedLinks(), testCase.savedLinks);
    if (writer_ >= 0) ::close(writer_);
    writer_ = -1;
    std::filesystem::remove(home_.path() / "lines.fifo");
  }
}

TEST_F(VchostRunSavesTest, AnUndoneRunSavesTheDocumentAsItEnds) {
  // Placed and undone within the run: the one save at the end writes the
  // document as it ends, with nothing placed.
  const std::string lines = "import " + document_ + " " + Content("a.png") + "\nundo " + document_ + "\n";
  const std::string file = home_.folder().writeFile("commands.txt", lines).string();
  ASSERT_EQ(Run({"run", file}).exitCode, 0) << last_.standardError;
  EXPECT_EQ(SavedLinks(), 0u);
  ASSERT_EQ(Run({"run", file + ".missing"}).exitCode, 1);
}

// Every command that changes a document takes the one path through the
// session's copy: within a run none of them writes the file, and the run's
// end saves what all of them did, once.
TEST_F(VchostRunSavesTest, EachChangingCommandLeavesItsSaveToTheRunsEnd) {
  const std::string before = vctest::TempFolder::readFile(document_);
  ASSERT_NO_FATAL_FAILURE(StartRun());
  Send("frame " + document_ + " --graphic 36,36,100,100\n" + "spread " + document_ + " --add\n" + "frame " + document_ +
       " --text 36,200,100,50 --story Hi\n" + "undo " + document_ + "\n");
  const auto end = std::chrono::steady_clock::now() + 60s;
  while (vctest::TempFolder::readFile(output_).find("\"undone\"") == std::string::npos && run_.running() &&
         std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(20ms);
  const std::string printed = vctest::TempFolder::readFile(output_);
  ASSERT_NE(printed.find("\"undone\""), std::string::npos) << printed << vctest::TempFolder::readFile(errors_);
  EXPECT_NE(printed.find("\"added\": 2"), std::string::npos) << printed;
  EXPECT_EQ(vctest::TempFolder::readFile(document_), before) << "no command of the run saved";
  ::close(writer_);
  writer_ = -1;
  const auto status = run_.waitForExit(60s);
  ASSERT_TRUE(status.has_value()) << "the run did not end";
  EXPECT_EQ(status->exitCode(), 0) << vctest::TempFolder::readFile(errors_);
  const nlohmann::json saved = RunJson({"spread", document_});
  ASSERT_EQ(saved["layout"]["spreads"].size(), 2u) << saved.dump();
  const nlohmann::json& items = saved["layout"]["spreads"][0]["items"];
  ASSERT_EQ(items.size(), 1u) << "the graphic frame; the text frame was undone: " << saved.dump();
  EXPECT_EQ(items[0]["kind"], "graphic frame");
}

}  // namespace
