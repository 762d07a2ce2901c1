// What vchost's command line promises: bad usage is exit 2 with nothing done,
// a command that could not do its work says so with its reason. The real
// program with the product plug-ins, in a sandboxed home.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CAlert.h"
#include "HostSession.h"
#include "PMString.h"
#include "SandboxedHome.h"
#include "VchostRun.h"
#include "vctest/ScopedEnvironment.h"
#include "vctest/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class VchostCommandPromisesTest : public ::testing::Test {
 protected:
  // Returns the result as well as storing it, so a check can use the return value and still print
  // last_.standardError, which by then belongs to the same run.
  vctest::VchostResult Run(const std::vector<std::string>& arguments) {
    last_ = vctest::RunVchost(arguments, home_.path().string());
    return last_;
  }
  vctest::VchostResult RunWithInput(const std::vector<std::string>& arguments, const std::string& input) {
    last_ = vctest::RunVchostWithInput(arguments, home_.path().string(), input);
    return last_;
  }
  fs::path VarnelFolder() const { return home_.LocalAppDataFolder() / "VarnelConnector"; }
  fs::path CacheFile() const { return VarnelFolder() / "Cache" / "asset.jpg"; }
  void FillCache() const {
    // An ofstream does not create folders, so the parent has to exist first. The stream below is a
    // temporary that closes at the end of its statement, so the file is complete before a run
    // starts.
    fs::create_directories(CacheFile().parent_path());
    std::ofstream(CacheFile()) << std::string(2048, 'x');
  }
  // An executable script in the home that records its arguments, one a line.
  std::string WriteRecorder(const std::string& name) const {
    const fs::path path = home_.path() / name;
    // The shell's printf repeats its format for each argument, so "--new-tab" and an address give
    // two lines in NAME.out. The path stands in single quotes, so the home's path may hold blanks
    // but no single quote.
    std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << path.string() << ".out'\n";
    // A newly written file is not executable, and the program could not start it as a browser
    // without this.
    fs::permissions(path, fs::perms::owner_all);
    return path.string();
  }
  bool Contains(const std::string& text, const std::string& part) const { return text.find(part) != std::string::npos; }

  vctest::SandboxedHome home_;
  vctest::ScopedEnvironment environment_;
  vctest::VchostResult last_;
};

// An answer the alert has no button for presses none: the destructive
// default is not pressed in its place.
TEST_F(VchostCommandPromisesTest, AnAlertAnswerBeyondTheButtonsIsBadUsageAndDoesNothing) {
  // Filled once for all rows: each refused run must leave the file, and the two accepted runs at
  // the end need it still there.
  FillCache();
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    std::string input;
    const char* error;
  } cases[] = {
      {"a two-button confirmation", {"--alert-answer", "3", "menu", "clear-cache"}, "",
       "vchost: usage: clear-cache: --alert-answer 3: the alert has 2 button(s); none was pressed\n"},
      {"the one-button about box", {"--alert-answer", "2", "menu", "about"}, "",
       "vchost: usage: about: --alert-answer 2: the alert has 1 button(s); none was pressed\n"},
      {"a line of a run", {"run", "-"}, "--alert-answer 3 menu clear-cache\n",
       "vchost: usage: clear-cache: --alert-answer 3: the alert has 2 button(s); none was pressed\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty input means that the row needs no standard input; the "run -" row reads its command
    // line from there.
    if (c.input.empty()) {
      Run(c.arguments);
    } else {
      RunWithInput(c.arguments, c.input);
    }
    EXPECT_EQ(last_.exitCode, 2) << last_.standardError;
    EXPECT_TRUE(Contains(last_.standardError, c.error)) << last_.standardError;
    EXPECT_FALSE(Contains(last_.standardOutput, "Performed")) << last_.standardOutput;
    EXPECT_TRUE(fs::exists(CacheFile())) << "the cache was not cleared";
  }
  // Buttons count from 1, so 2 is No and 1 is Yes. No has to be tried first, since Yes deletes the
  // file that both checks look at.
  EXPECT_EQ(Run({"--alert-answer", "2", "menu", "clear-cache"}).exitCode, 0) << last_.standardError;
  EXPECT_TRUE(fs::exists(CacheFile())) << "No keeps the cache";
  EXPECT_EQ(Run({"--alert-answer", "1", "menu", "clear-cache"}).exitCode, 0) << last_.standardError;
  EXPECT_FALSE(fs::exists(CacheFile()));
}

// The headless alerts, in this process: an answer beyond the buttons gives 0
// and a refusal taken once; the printed text is escaped.
TEST_F(VchostCommandPromisesTest, HeadlessAlertsRefuseAMissingButtonAndPrintEscapedText) {
  std::vector<std::string> printed;
  // The lambda refers to the local vector, so the printer must be taken away again before this
  // test returns.
  vchost::Alerts::SetPrinter([&printed](const std::string& line) { printed.push_back(line); });
  vchost::Alerts::ClearRecorded();
  vchost::Alerts::SetAnswer(3);
  // The third button's text is empty and so is not counted: the alert has two buttons, and answer
  // 3 is beyond them. The returned 0 stands for no button, as real buttons start at 1.
  EXPECT_EQ(CAlert::ModalAlert(PMString("Delete?"), PMString("Yes"), PMString("No"), PMString(), 1, 4), 0);
  EXPECT_EQ(vchost::Alerts::TakeAnswerRefusal(), "--alert-answer 3: the alert has 2 button(s); none was pressed");
  EXPECT_EQ(vchost::Alerts::TakeAnswerRefusal(), "") << "taken once";
  vchost::Alerts::SetAnswer(2);
  EXPECT_EQ(CAlert::ModalAlert(PMString("Delete?"), PMString("Yes"), PMString("No"), PMString(), 1, 4), 2);
  EXPECT_EQ(vchost::Alerts::TakeAnswerRefusal(), "");
  vchost::Alerts::SetAnswer(0);
  CAlert::ErrorAlert(PMString(std::string("https://x.test/\n\x1b[2Jforged line\r")));
  vchost::Alerts::SetPrinter(nullptr);
  // Three alerts give three lines, so the refused alert is printed too.
  ASSERT_EQ(printed.size(), 3u);
  // The line end, escape byte and carriage return are shown as visible text, so the alert's text
  // cannot start a line that looks like a message of its own.
  EXPECT_EQ(printed[2], "error alert: https://x.test/\\n\\x1b[2Jforged line\\r");
  // The first alert is recorded with 0, the value it returned, and not with the 3 that was asked
  // for.
  EXPECT_EQ(vchost::Alerts::Recorded()[0].answer, 0);
  vchost::Alerts::ClearRecorded();
}

TEST_F(VchostCommandPromisesTest, OpeningAnAddressSaysWhyNothingWasOpened) {
  const std::string recorder = WriteRecorder("browser");
  const fs::path properties = VarnelFolder() / "VCKorvex.properties";
  fs::create_directories(properties.parent_path());
  // BROWSER may hold a list separated by colons, tried in order: in the second row the first name
  // does not start and the recorder is used. In the last row the browser could start, so only the
  // address can be the reason for the refusal.
  const struct {
    const char* what;
    std::string browser;
    std::string connector;
    int exitCode;
    std::string error;
  } cases[] = {
      {"a browser that starts", recorder + " --new-tab %s", "https://connector.example.test/", 0, ""},
      {"the first of a list that starts", "no-such-browser:" + recorder, "https://connector.example.test/", 0, ""},
      {"no browser starts", "no-such-browser", "https://connector.example.test/", 1,
       "vchost: menu: open-connector-address: nothing was opened: https://connector.example.test/: no-such-browser "
       "did not start: No such file or directory\n"},
      {"an address that is no web address", recorder, "ftp://connector.example.test/", 1,
       "vchost: menu: open-connector-address: nothing was opened: the connector address "
       "\"ftp://connector.example.test/\" is not an http or https address\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Opening the stream empties the file first, so each row has only its own connector address.
    std::ofstream(properties) << "vc.connector_url=" << c.connector << "\n";
    // Removes the record of the row before, so that a record found later was written by this row.
    // Removing a file that does not exist is no error here.
    fs::remove(recorder + ".out");
    environment_.Set("BROWSER", c.browser);
    Run({"menu", "open-connector-address"});
    EXPECT_EQ(last_.exitCode, c.exitCode) << last_.standardError;
    if (c.exitCode != 0) {
      EXPECT_TRUE(Contains(last_.standardError, c.error)) << last_.standardError;
      EXPECT_FALSE(fs::exists(recorder + ".out"));
      continue;
    }
    // The browser may still be starting when vchost has ended, so its record is waited for: 2000
    // steps of 10 ms, at most about 20 seconds.
    for (int wait = 0; wait < 2000 && !fs::exists(recorder + ".out"); ++wait) usleep(10000);
    const std::string seen = vctest::TempFolder::readFile(recorder + ".out");
    // The first row must give "--new-tab" and then the address, which shows that %s was replaced.
    // The second has no %s and still gets the address, as its only argument.
    EXPECT_EQ(seen, std::string(c.browser.find("--new-tab") != std::string::npos ? "--new-tab\n" : "") + c.connector +
                        "\n");
  }
}

TEST_F(VchostCommandPromisesTest, ScriptNamesAnUnknownObjectAndRefusesAnEmptySecret) {
  for (const std::string on : {"bogus", "link:", "link:x", "links"}) {
    Run({"script", "--on", on, "get", "korvexAccountURL"});
    EXPECT_EQ(last_.exitCode, 2) << on;
    EXPECT_TRUE(Contains(last_.standardError, "--on " + on + ": no such object")) << last_.standardError;
  }
  // The value "-" reads the token from standard input. It is stored first so that the refused
  // attempts below have something they could wrongly replace.
  ASSERT_EQ(RunWithInput({"script", "set", "korvexAccessToken", "-"}, "kept-token\n").exitCode, 0) << last_.standardError;
  // A lone line end counts as no input, just like an empty stream; otherwise an empty token would
  // replace the stored one.
  for (const std::string input : {"", "\n", "\r\n"}) {
    RunWithInput({"script", "set", "korvexAccessToken", "-"}, input);
    EXPECT_EQ(last_.exitCode, 2) << last_.standardError;
    EXPECT_TRUE(Contains(last_.standardError, "vchost: usage: nothing was read from standard input"))
        << last_.standardError;
  }
  // 1,048,578 bytes, two above the limit of 1 MiB.
  RunWithInput({"script", "set", "korvexAccessToken", "-"}, std::string((std::size_t{1} << 20) + 2, 't'));
  EXPECT_EQ(last_.exitCode, 2);
  EXPECT_TRUE(Contains(last_.standardError, "more than 1 MiB on standard input")) << last_.standardError.substr(0, 300);
  EXPECT_EQ(Run({"script", "get", "korvexAccessToken"}).standardOutput, "kept-token\n") << "the stored token is kept";
}

TEST_F(VchostCommandPromisesTest, RunRefusesAFolderAndLinesOfMoreThanOneMebibyte) {
  Run({"run", home_.path().string()});
  EXPECT_EQ(last_.exitCode, 1);
  EXPECT_TRUE(Contains(last_.standardError, "vchost: run: cannot read " + home_.path().string() + ": it is a folder"))
      << last_.standardError;

  const fs::path longLine = home_.path() / "long.run";
  // The second line is "# " and 1,048,576 letters, 1,048,578 bytes in all. It is refused although
  // it starts with "#", as the limit holds for such lines too.
  std::ofstream(longLine) << "menu --states\n# " << std::string(std::size_t{1} << 20, 'x') << "\nmenu about\n";
  Run({"run", longLine.string()});
  EXPECT_EQ(last_.exitCode, 2);
  EXPECT_TRUE(Contains(last_.standardError, "vchost: run: " + longLine.string() + ":2: a line longer than 1 MiB"))
      << last_.standardError.substr(0, 300);
  EXPECT_TRUE(Contains(last_.standardOutput, "0x1A3200  about")) << "the lines before it ran";
  EXPECT_FALSE(Contains(last_.standardError, "alert:")) << "the lines after it did not";

  // This device never ends and never gives a line end, so the reader has to stop at the limit;
  // gathering the whole line first would never finish.
  Run({"run", "/dev/zero"});
  EXPECT_EQ(last_.exitCode, 2);
  EXPECT_TRUE(Contains(last_.standardError, "/dev/zero:1: a line longer than 1 MiB")) << last_.standardError.substr(0, 300);

  const fs::path exact = home_.path() / "exact.run";
  // "#" and 1,048,575 letters make exactly 1,048,576 bytes, which is still accepted: the limit is
  // inclusive and the line end is not counted.
  std::ofstream(exact) << "#" << std::string((std::size_t{1} << 20) - 1, 'x') << "\nmenu --states";
  EXPECT_EQ(Run({"run", exact.string()}).exitCode, 0) << last_.standardError.substr(0, 300);
  EXPECT_TRUE(Contains(last_.standardOutput, "0x1A3200  about")) << "a last line without its line end runs";
}

}  // namespace
