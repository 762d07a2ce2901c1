/*
 * Opens addresses through the platform layer and checks which program was started and with what
 * arguments. The programs are small shell scripts put in a temporary folder at the front of PATH;
 * each writes its pid and arguments to a file that the test polls for. BROWSER and the application
 * argument select the script. An output file must be removed before the same script is expected
 * again, since its mere existence counts as a new run.
 */
#include "platform/Browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "vctest/ScopedEnvironment.h"
#include "vctest/TempFolder.h"

using vctest::ScopedEnvironment;

namespace {

// What a recording program saw: its process id and its arguments.
struct Invocation {
  // Written by the script from `$$`, so it is the pid of the shell that runs it.
  long process_id = 0;
  std::vector<std::string> arguments;
};

// Gives each test its own script folder and a BROWSER that is unset, whatever the environment of
// the test run holds.
class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = folder_.child("bin");
    std::filesystem::create_directory(bin_);
    // The script folder comes first so that a recorder shadows a system program of the same name;
    // the system folders stay because the scripts call mv.
    environment_.Set("PATH", bin_ + ":/usr/bin:/bin");
    environment_.Unset("BROWSER");
  }

  // Writes an executable script that records its pid and its arguments (each
  // ended by NUL) into `name`.out, under a temporary name first so that a
  // reader never sees half of it.
  std::string WriteRecorder(const std::string& name) {
    std::string path = bin_ + "/" + name;
    std::string output = folder_.child(name + ".out");
    std::ofstream script(path);
    script << "#!/bin/sh\n"
           << "printf '%s\\n' \"$$\" > '" << output << ".tmp'\n"
           << "printf '%s\\0' \"$@\" >> '" << output << ".tmp'\n"
           << "mv '" << output << ".tmp' '" << output << "'\n";
    // Closing flushes the text and ends write access, which must happen before the script is
    // executed.
    script.close();
    ::chmod(path.c_str(), 0755);
    return path;
  }

  // Waits for the recorder's output; the program runs on its own, so give it
  // time, but do not judge how long it took.
  std::optional<Invocation> WaitForInvocation(const std::string& name) {
    std::string output = folder_.child(name + ".out");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Existence is enough to know the output is complete, because the script renames the finished
    // file into place within the same folder.
    while (!std::filesystem::exists(output)) {
      if (std::chrono::steady_clock::now() > deadline) {
        return std::nullopt;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream input(output, std::ios::binary);
    Invocation invocation;
    input >> invocation.process_id;
    // Reading the number stops at the newline after it; left in, that newline would become the
    // start of the first argument.
    input.ignore(1);
    std::string argument;
    // Arguments are split at NUL, so blanks, quotes and newlines inside them survive. A script
    // started without arguments still prints one NUL and reads back as a single empty argument.
    while (std::getline(input, argument, '\0')) {
      invocation.arguments.push_back(argument);
    }
    return invocation;
  }

  // Polls for up to 20 seconds and gives false if the process still has its entry in /proc by
  // then.
  static bool WaitUntilProcessGone(long process_id) {
    std::string entry = "/proc/" + std::to_string(process_id);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::filesystem::exists(entry)) {
      if (std::chrono::steady_clock::now() > deadline) {
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }

  vctest::TempFolder folder_;
  ScopedEnvironment environment_;
  std::string bin_;
};

TEST_F(BrowserTest, UrlArrivesVerbatimAsOneArgument) {
  // A file that exists only if one of the touch commands or the redirection below was carried out
  // by a shell.
  std::string marker = folder_.child("injected");
  // Each address holds something a shell would act on, except the last, whose "%s" and "%%" would
  // change if the address were treated as a command pattern.
  const std::string urls[] = {
      "https://example.test/page?a=1&b=2#frag",
      "https://example.test/;touch " + marker,
      "https://example.test/$(touch " + marker + ")",
      "https://example.test/`touch " + marker + "`",
      "https://example.test/a b\t'single' \"double\" \\ | > " + marker,
      "https://example.test/100%s%%done",
  };
  std::string browser = WriteRecorder("recorder");
  environment_.Set("BROWSER", browser);
  for (const auto& url : urls) {
    // Without this the wait would return at once with the previous address.
    std::filesystem::remove(folder_.child("recorder.out"));
    ASSERT_TRUE(vcplatform::OpenInBrowser(url)) << url;
    auto invocation = WaitForInvocation("recorder");
    ASSERT_TRUE(invocation) << url;
    EXPECT_EQ(invocation->arguments, std::vector<std::string>{url});
  }
  EXPECT_FALSE(std::filesystem::exists(marker)) << "a shell interpreted the URL";
}

TEST_F(BrowserTest, AddressThatLooksLikeAnOptionIsRefused) {
  std::string browser = WriteRecorder("recorder");
  environment_.Set("BROWSER", browser);
  std::filesystem::remove(folder_.child("recorder.out"));
  EXPECT_FALSE(vcplatform::OpenInBrowser("--help"));
  EXPECT_FALSE(vcplatform::OpenInBrowser("-e https://example.test/"));
  EXPECT_FALSE(std::filesystem::exists(folder_.child("recorder.out"))) << "no program was started";
}

TEST_F(BrowserTest, OnlyWebAddressesAreOpenedAndARefusalSaysWhy) {
  environment_.Set("BROWSER", WriteRecorder("recorder"));
  // Drops whatever earlier tests in this process left in the record, so the count and the indexes
  // below are exact.
  vcplatform::TakeBrowserOpenings();
  for (const std::string url : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.test/a", "http:/x",
                                "example.test", "--help"}) {
    std::string why;
    EXPECT_FALSE(vcplatform::OpenInBrowser(url, {}, &why)) << url;
    EXPECT_EQ(why, "not an http or https address") << url;
  }
  EXPECT_FALSE(std::filesystem::exists(folder_.child("recorder.out"))) << "no program was started";
  // The scheme is matched without regard to case.
  EXPECT_TRUE(vcplatform::OpenInBrowser("HTTPS://example.test/"));
  ASSERT_TRUE(WaitForInvocation("recorder"));
  const std::vector<vcplatform::BrowserOpening> openings = vcplatform::TakeBrowserOpenings();
  // Seven refusals and one start: refused addresses are recorded too, in call order, so index 1 is
  // the file address and index 7 the one that was opened.
  ASSERT_EQ(openings.size(), 8u);
  EXPECT_EQ(openings[1].url, "file:///etc/passwd");
  EXPECT_FALSE(openings[1].started);
  EXPECT_TRUE(openings[7].started);
  EXPECT_EQ(openings[7].failure, "");
  EXPECT_TRUE(vcplatform::TakeBrowserOpenings().empty()) << "taken once";
}

// $BROWSER as the convention has it: commands with arguments, "%s" for the
// address (else the address last), "%%" for "%".
TEST_F(BrowserTest, BrowserCommandsTakeArgumentsAndPlaceTheAddress) {
  WriteRecorder("first");
  // The address contains "%s" itself, which shows that text put in for a placeholder is not
  // expanded again.
  const std::string url = "https://example.test/a?b=1&c=%s";
  // Runs of blanks or tabs separate arguments and give no empty ones, even at the ends. Each "%s"
  // is replaced, also inside an argument: "--open=%s" becomes "--open=" plus the address, and the
  // address is then not added at the end.
  const struct {
    const char* browser;
    std::vector<std::string> arguments;
  } cases[] = {
      {"BIN/first --new-window", {"--new-window", url}},
      {"BIN/first  --open=%s  --quiet ", {"--open=" + url, "--quiet"}},
      {"BIN/first %s %s", {url, url}},
      {"BIN/first 100%% %s", {"100%", url}},
      {"\tBIN/first\t-a", {"-a", url}},
  };
  for (const auto& c : cases) {
    std::string browser = c.browser;
    // The search starts over from the front after each replacement, so it ends only as long as the
    // folder's own path does not contain "BIN".
    for (auto at = browser.find("BIN"); at != std::string::npos; at = browser.find("BIN")) browser.replace(at, 3, bin_);
    environment_.Set("BROWSER", browser);
    std::filesystem::remove(folder_.child("first.out"));
    ASSERT_TRUE(vcplatform::OpenInBrowser(url)) << c.browser;
    auto invocation = WaitForInvocation("first");
    ASSERT_TRUE(invocation) << c.browser;
    EXPECT_EQ(invocation->arguments, c.arguments) << c.browser;
    WaitUntilProcessGone(invocation->process_id);
  }
}

// One combination of BROWSER and application; an empty application means that none is named, and
// "BIN" is replaced there as well.
struct ProgramChoiceCase {
  const char* name;
  std::optional<std::string> browser;  // $BROWSER, with "BIN" replaced by the script folder
  std::string application;
  std::string expected_program;  // which recorder must run
};

TEST_F(BrowserTest, ChoosesProgram) {
  // BROWSER is a colon-separated list tried in order. In "BIN/missing:no-such-program
  // --x:second:first" the first two entries cannot start, "second" does, and "first" is not tried.
  const ProgramChoiceCase cases[] = {
      {"no BROWSER uses xdg-open", std::nullopt, "", "xdg-open"},
      {"empty BROWSER uses xdg-open", "", "", "xdg-open"},
      {"empty entries are skipped", "::BIN/first", "", "first"},
      {"only empty entries use xdg-open", " : ", "", "xdg-open"},
      {"the first entry that starts wins", "BIN/missing:no-such-program --x:second:first", "", "second"},
      {"BROWSER by path", "BIN/first", "", "first"},
      {"first entry of a list", "BIN/first:BIN/second", "", "first"},
      {"BROWSER name found on PATH", "second:first", "", "second"},
      {"application wins over BROWSER", "BIN/first", "second", "second"},
      {"application by path", std::nullopt, "BIN/first", "first"},
  };
  // The recorder called xdg-open stands in for the system's own, so the fallback can be observed
  // without opening a real browser.
  for (const char* name : {"xdg-open", "first", "second"}) {
    WriteRecorder(name);
  }
  auto with_bin = [this](std::string text) {
    for (auto at = text.find("BIN"); at != std::string::npos; at = text.find("BIN")) {
      text.replace(at, 3, bin_);
    }
    return text;
  };
  for (const auto& choice : cases) {
    if (choice.browser) {
      environment_.Set("BROWSER", with_bin(*choice.browser));
    } else {
      environment_.Unset("BROWSER");
    }
    ASSERT_TRUE(vcplatform::OpenInBrowser("https://example.test/", with_bin(choice.application))) << choice.name;
    auto invocation = WaitForInvocation(choice.expected_program);
    ASSERT_TRUE(invocation) << choice.name;
    EXPECT_EQ(invocation->arguments, std::vector<std::string>{"https://example.test/"}) << choice.name;
    // Exactly one output may exist: a second one would mean that more than one program was started
    // for a single address.
    for (const char* name : {"xdg-open", "first", "second"}) {
      EXPECT_EQ(std::filesystem::exists(folder_.child(std::string(name) + ".out")),
                name == choice.expected_program)
          << choice.name << ": " << name;
    }
    WaitUntilProcessGone(invocation->process_id);
    // The next case must begin with no outputs, or both its wait and its check of the other
    // recorders would see this one.
    std::filesystem::remove(folder_.child(choice.expected_program + ".out"));
  }
}

TEST_F(BrowserTest, FinishedProgramIsReaped) {
  environment_.Set("BROWSER", WriteRecorder("recorder"));
  ASSERT_TRUE(vcplatform::OpenInBrowser("https://example.test/"));
  auto invocation = WaitForInvocation("recorder");
  ASSERT_TRUE(invocation);
  // A child that has exited but was not waited for stays in /proc as a zombie.
  EXPECT_TRUE(WaitUntilProcessGone(invocation->process_id));
}

TEST_F(BrowserTest, ProgramThatCannotStartGivesFalse) {
  // The file exists but has no execute bit, so starting it fails for a different reason than a
  // missing file does.
  std::string not_executable = bin_ + "/not-executable";
  std::ofstream(not_executable) << "#!/bin/sh\n";
  ::chmod(not_executable.c_str(), 0644);
  // BROWSER and application. The first two fail through BROWSER, the rest through a named
  // application, by bare name as well as by path.
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {folder_.child("missing-browser"), ""},
      {"no-such-browser-program", ""},
      {std::nullopt, "no-such-application"},
      {std::nullopt, folder_.child("missing/application")},
      {std::nullopt, not_executable},
  };
  // A named application that cannot start must not fall back to xdg-open.
  for (const auto& [browser, application] : cases) {
    if (browser) {
      environment_.Set("BROWSER", *browser);
    } else {
      environment_.Unset("BROWSER");
    }
    std::string why;
    EXPECT_FALSE(vcplatform::OpenInBrowser("https://example.test/", application, &why))
        << browser.value_or("(unset)") << " / " << application;
    EXPECT_NE(why.find(" did not start: "), std::string::npos) << why;
    // The reason is the system's error text: only the file without the execute bit is found and
    // then denied, the others are not found.
    const std::string reason = application == not_executable ? "Permission denied" : "No such file or directory";
    EXPECT_NE(why.find(reason), std::string::npos) << why;
  }
}

}  // namespace
