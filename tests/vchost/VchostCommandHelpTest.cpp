// What vchost says about its commands comes from their declarations: the
// README's command list, each command's --help, and bad usage of any
// command's options, which is exit 2 before anything is done.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SandboxedHome.h"
#include "VchostRun.h"
#include "vctest/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs vchost in a sandboxed home and checks that its accounts of its commands agree: the README
// block, the markdown list and each command's own help. CommandNames turns the markdown list into
// names, which drive the per-command checks, and OptionsIn turns help text into a set of options
// so that two parts of one help text can be compared. The bad-usage test works from a table of its
// own and needs its two paths in the home not to exist beforehand.
class VchostCommandHelpTest : public ::testing::Test {
 protected:
  vctest::VchostResult Run(const std::vector<std::string>& arguments) {
    return vctest::RunVchost(arguments, home_.path().string());
  }
  // The command names, in the order of the list.
  std::vector<std::string> CommandNames() {
    // The exit status is not looked at here: if the help run fails or its list changes shape, the
    // result is an empty or short vector, which the caller has to check for.
    std::vector<std::string> names;
    const std::string list = Run({"help", "--markdown"}).standardOutput;
    // The name is the run of small letters and hyphens after "vchost ", so an item that begins "-
    // `vchost link-info URL" gives "link-info". The trailing ".*" is needed because regex_match
    // must cover the whole line; lines of another shape are skipped.
    const std::regex item("- `vchost ([a-z-]+).*");
    std::istringstream lines(list);
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
      if (std::regex_match(line, match, item)) names.push_back(match[1]);
    }
    return names;
  }

  vctest::SandboxedHome home_;
};

std::set<std::string> OptionsIn(const std::string& text) {
  std::set<std::string> options;
  // A match stops at the first character that is neither a small letter nor a hyphen, so "--html
  // FILE" and "--html=FILE" both give "--html". The regex is a named local because the iterator
  // keeps a pointer to it.
  const std::regex option("--[a-z][a-z-]*");
  for (auto match = std::sregex_iterator(text.begin(), text.end(), option); match != std::sregex_iterator(); ++match)
    options.insert(match->str());
  // A set, because the usage line and the list may name options in another order or more than
  // once; only which options occur is compared.
  return options;
}

TEST_F(VchostCommandHelpTest, TheReadmeListsTheCommandsAsTheirDeclarationsDo) {
  const vctest::VchostResult printed = Run({"help", "--markdown"});
  ASSERT_EQ(printed.exitCode, 0) << printed.standardError;
  const std::string readme = vctest::TempFolder::readFile(fs::path(VC_SOURCE_DIR) / "README.md");
  // The marker includes its line end, so the compared text starts at the first list line. The text
  // must match to the byte, up to the line end just before the closing marker.
  const std::string begin = "<!-- vchost-commands -->\n";
  const std::size_t start = readme.find(begin);
  const std::size_t end = readme.find("<!-- /vchost-commands -->");
  // Both markers must be found before the substr below: npos plus the 25 characters of the opening
  // marker wraps round to 24, so a missing marker would compare an unrelated slice instead of
  // being reported.
  ASSERT_NE(start, std::string::npos) << "README.md lost its command list markers";
  ASSERT_NE(end, std::string::npos) << "README.md lost its command list markers";
  EXPECT_EQ(readme.substr(start + begin.size(), end - start - begin.size()), printed.standardOutput)
      << "README.md's command list is not what `vchost help --markdown` prints; put that output between the markers";
}

TEST_F(VchostCommandHelpTest, EachCommandPrintsItsOwnUsageAndTheOptionsItsUsageNames) {
  const std::vector<std::string> names = CommandNames();
  // A lower bound, so a new command needs no change here. It also keeps the loop below from
  // passing because it had nothing to go through.
  ASSERT_GE(names.size(), 27u) << "every command is listed";
  const std::string global = Run({"--help"}).standardOutput;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const vctest::VchostResult help = Run({name, "--help"});
    EXPECT_EQ(help.exitCode, 0) << help.standardError;
    // rfind with position 0 is a starts-with test. The name must be followed by a space or a line
    // end, so that the help of a longer name beginning with the same letters does not pass.
    EXPECT_EQ(help.standardOutput.rfind("usage: vchost " + name + " ", 0) == 0 ||
                  help.standardOutput.rfind("usage: vchost " + name + "\n", 0) == 0,
              true)
        << help.standardOutput;
    // Guards against a command that answers --help with the general help text.
    EXPECT_NE(help.standardOutput, global);
    EXPECT_EQ(Run({"help", name}).standardOutput, help.standardOutput) << "vchost help CMD is CMD --help";
    // The options the usage line names are those listed below it.
    const std::string usage = help.standardOutput.substr(0, help.standardOutput.find('\n'));
    const std::size_t listStart = help.standardOutput.find("\noptions:\n");
    // vchost's own options come after the command's list and are not in its usage line, so the
    // list is cut off before them. If that heading is absent, the length is larger than what
    // remains and substr stops at the end of the text.
    const std::size_t listEnd = help.standardOutput.find("\nvchost's own options");
    // A command without an options heading gets an empty list, so its usage line must then name no
    // option either.
    const std::string list = listStart == std::string::npos
                                 ? std::string()
                                 : help.standardOutput.substr(listStart, listEnd - listStart);
    EXPECT_EQ(OptionsIn(usage), OptionsIn(list)) << help.standardOutput;
  }
  const vctest::VchostResult unknown = Run({"help", "frobnicate"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.standardError.find("vchost: usage: unknown command frobnicate"), std::string::npos);
}

// One parser for every command: the same mistakes get the same answer,
// exit 2 before the document is opened.
TEST_F(VchostCommandHelpTest, BadUsageOfAnyCommandsOptionsIsExitTwoBeforeAnythingIsDone) {
  // Neither path is ever created by the test, so finding one of them after a run means that the
  // run acted before it refused its arguments.
  const std::string doc = (home_.path() / "none.vcdoc").string();
  const std::string html = (home_.path() / "report.html").string();
  // Each error is given without the "vchost: usage: " prefix. Rows whose text has no "(see" get
  // the pointer to the command's help added when they are compared.
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"update", doc, "--check-only", "--check-only"}, "--check-only is given more than once (see vchost update --help)"},
      {{"watch", doc, "--for", "1", "--for", "2"}, "--for is given more than once (see vchost watch --help)"},
      {{"report", doc, "--html", html, "--html", html}, "--html is given more than once (see vchost report --help)"},
      {{"menu", "--states", "--doc", doc, "--doc", doc}, "--doc is given more than once (see vchost menu --help)"},
      {{"script", "--on", "app", "--on", "prefs", "get", "x"}, "--on is given more than once (see vchost script --help)"},
      {{"panel", "--columns", "--columns"}, "--columns is given more than once (see vchost panel --help)"},
      {{"preflight", doc, "--check=yes"}, "--check takes no value (see vchost preflight --help)"},
      {{"signin", "http://127.0.0.1:9/", "--no-browser=1"}, "--no-browser takes no value (see vchost signin --help)"},
      {{"drop", doc, "http://h/a.png", "--spread"}, "--spread needs a value (see vchost drop --help)"},
      {{"run", "-", "--keep-going", "--keep-going"}, "--keep-going is given more than once (see vchost run --help)"},
      {{"spread", doc, "--add", "--add"}, "--add is given more than once (see vchost spread --help)"},
      {{"frame", doc, "--graphic", "--text", "0,0,10,10"}, "frame: give one of --graphic and --text"},
      {{"autoupdate", doc, "--on", "--off", "5"}, "autoupdate: give one of --on and --off"},
      {{"links", doc, "--sort", "Name"}, "unknown option --sort for links (see vchost links --help)"},
      {{"new", doc, "--force"}, "unknown option --force for new (see vchost new --help)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const vctest::VchostResult result = Run(c.arguments);
    EXPECT_EQ(result.exitCode, 2) << result.standardError;
    // The whole of standard error is compared, so a second message would fail. The frame row
    // becomes "vchost: usage: frame: give one of --graphic and --text (see vchost frame --help)"
    // and a line end.
    EXPECT_EQ(result.standardError, "vchost: usage: " + c.error + (c.error.find("(see") == std::string::npos
                                                                        ? " (see vchost " + c.arguments.front() + " --help)"
                                                                        : std::string()) +
                                        "\n");
    EXPECT_FALSE(fs::exists(doc)) << "nothing was made";
    EXPECT_FALSE(fs::exists(html)) << "nothing was written";
  }
  // Repeatable options are repeated freely; --NAME=VALUE is --NAME VALUE.
  EXPECT_EQ(Run({"menu", "--states", "--doc", doc, "--select", "1", "--select=2"}).exitCode, 1)
      << "the options fit; the document does not exist";
  EXPECT_EQ(Run({"--json", "watch", "--for=0"}).exitCode, 2);
}

}  // namespace
