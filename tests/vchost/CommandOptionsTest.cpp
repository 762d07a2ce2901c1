// The one parser of vchost's command options, against a declaration that
// has every kind of option: flags, valued options, a repeatable one, a set
// of which one may be given, and a command whose options end at its first
// word.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CommandOptions.h"

namespace {

using vchost_app::CommandArguments;
using vchost_app::CommandSyntax;

// Checks how option words are read against a command's declaration, and how help and Markdown
// texts are built from the same declaration. Two sample declarations feed the tests: this one has
// flags, a valued option, a repeatable one and a pair that excludes each other, while the other
// ends its options at the first word. A table of cases runs through one parameterised test that
// compares either the parsed result or the exact error. Both declarations are function-local
// statics, so the pointers held by the case table and passed to the Markdown list stay valid.
const CommandSyntax& Drop() {
  static const CommandSyntax syntax{"drop",
                                    "drop DOC URI [--at X,Y] [--select LINK]... [--high|--low] [--check] [--json]",
                                    "drop URI onto DOC",
                                    {{"--at", "X,Y", "where to drop"},
                                     {"--select", "LINK", "a selected link", true},
                                     {"--high", nullptr, "high"},
                                     {"--low", nullptr, "low"},
                                     {"--check", nullptr, "check first"}},
                                    {{"--high", "--low"}}};
  return syntax;
}

// The last `true` ends the options at the first plain word, so what follows it is passed on as it
// stands. The empty braces before it mean that no options exclude each other.
const CommandSyntax& Script() {
  static const CommandSyntax syntax{"script", "script [--doc DOC] get NAME | set NAME VALUE", "one request",
                                    {{"--doc", "DOC", "the document"}}, {}, true};
  return syntax;
}

// One row of the table. A row that expects an error leaves out `words` and `given`, which the test
// then does not look at.
struct ParseCase {
  const char* name;
  const CommandSyntax* syntax;
  std::vector<std::string> args;
  // Empty: the words parse, into `words` and `given`.
  std::string error;
  std::vector<std::string> words = {};
  std::vector<std::pair<std::string, std::string>> given = {};
};

class CommandOptionsTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandOptionsTest, ReadsWordsAgainstTheDeclaration) {
  const ParseCase& c = GetParam();
  CommandArguments parsed;
  // Filled beforehand to show that parsing replaces old words; a parser that only appended would
  // fail the comparison below.
  parsed.words = {"left over"};
  std::string why;
  const bool ok = vchost_app::ParseCommandArguments(*c.syntax, c.args, parsed, why);
  // For an error only the return value and the exact message count. What `parsed` holds after a
  // failure is not checked.
  if (!c.error.empty()) {
    EXPECT_FALSE(ok);
    EXPECT_EQ(why, c.error);
    return;
  }
  ASSERT_TRUE(ok) << why;
  EXPECT_EQ(parsed.words, c.words);
  // Pairs are compared in the order of the command line, with repeats kept. A flag appears with an
  // empty value.
  EXPECT_EQ(parsed.given, c.given);
}

// A valued option takes the next word whatever it looks like: in `--at --check` the value is
// `--check`, and no flag is set. With an equals sign the value is the rest of the word, even when
// empty. For `--low d --high` the message names --high first, in the order of the declared set and
// not of the command line. In `--doc d set name --doc --x=1` the first --doc takes `d`, `set` ends
// the options, and the later --doc and --x=1 are words. The lambda turns the row names into test
// names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Words, CommandOptionsTest,
    ::testing::Values(
        ParseCase{"WordsAndOptionsInAnyOrder", &Drop(), {"--check", "d.vcdoc", "--at", "1,2", "u"}, "",
                  {"d.vcdoc", "u"}, {{"--check", ""}, {"--at", "1,2"}}},
        ParseCase{"ValueAfterAnEqualsSign", &Drop(), {"d", "--at=-3,4"}, "", {"d"}, {{"--at", "-3,4"}}},
        ParseCase{"EmptyValueAfterAnEqualsSign", &Drop(), {"--at="}, "", {}, {{"--at", ""}}},
        ParseCase{"AValueMayLookLikeAnOption", &Drop(), {"--at", "--check"}, "", {}, {{"--at", "--check"}}},
        ParseCase{"SingleDashWordsAreWords", &Drop(), {"-", "-5,3"}, "", {"-", "-5,3"}},
        ParseCase{"RepeatableKeepsEveryValueInOrder", &Drop(), {"--select", "7", "--select=3"}, "", {},
                  {{"--select", "7"}, {"--select", "3"}}},
        ParseCase{"UnknownOption", &Drop(), {"d", "--zoom", "2"}, "unknown option --zoom for drop (see vchost drop --help)"},
        ParseCase{"UnknownOptionWithAValue", &Drop(), {"--zoom=2"}, "unknown option --zoom for drop (see vchost drop --help)"},
        ParseCase{"MissingValue", &Drop(), {"d", "u", "--at"}, "--at needs a value (see vchost drop --help)"},
        ParseCase{"ValueGivenToAFlag", &Drop(), {"--check=yes"}, "--check takes no value (see vchost drop --help)"},
        ParseCase{"RepeatedValuedOption", &Drop(), {"--at", "1,2", "--at", "3,4"},
                  "--at is given more than once (see vchost drop --help)"},
        ParseCase{"RepeatedFlag", &Drop(), {"--check", "--check"}, "--check is given more than once (see vchost drop --help)"},
        ParseCase{"TwoOfOneSet", &Drop(), {"--low", "d", "--high"}, "drop: give one of --high and --low (see vchost drop --help)"},
        ParseCase{"OptionsBeforeTheFirstWord", &Script(), {"--doc", "d", "set", "name", "--doc", "--x=1"}, "",
                  {"set", "name", "--doc", "--x=1"}, {{"--doc", "d"}}},
        ParseCase{"UnknownOptionBeforeTheFirstWord", &Script(), {"--on", "app", "get", "x"},
                  "unknown option --on for script (see vchost script --help)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandOptionsAnswersTest, HasValueAndValuesReadWhatWasGiven) {
  CommandArguments parsed;
  std::string why;
  ASSERT_TRUE(vchost_app::ParseCommandArguments(Drop(), {"--select", "1", "--at", "5,5", "--select", "2"}, parsed, why));
  EXPECT_TRUE(parsed.Has("--at"));
  EXPECT_FALSE(parsed.Has("--check"));
  EXPECT_EQ(parsed.Value("--at"), "5,5");
  // An option that was not given has no value at all, which differs from the empty string that
  // `--at=` gives.
  EXPECT_EQ(parsed.Value("--check"), std::nullopt);
  // The values are collected across the --at between them, in the order given.
  EXPECT_EQ(parsed.Values("--select"), (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(parsed.Values("--check").empty());
}

TEST(CommandOptionsHelpTest, HelpAndMarkdownListEveryDeclaredOptionAligned) {
  const std::string help = vchost_app::CommandHelpText(Drop());
  EXPECT_EQ(help.rfind("usage: vchost drop DOC URI", 0), 0u) << help;
  EXPECT_NE(help.find("\ndrop URI onto DOC\n"), std::string::npos) << help;
  // The descriptions start in one column, after the longest option.
  EXPECT_NE(help.find("  --at X,Y                    where to drop\n"), std::string::npos) << help;
  // This is the longest term, 26 characters, and it sets the column: 2 blanks of indent, 26 for
  // the term and 2 more put each description after 30 characters.
  EXPECT_NE(help.find("  --select LINK (repeatable)  a selected link\n"), std::string::npos) << help;
  // Drop's list of options has no --json, yet its help has a row for it. Script's usage does not
  // mention --json, and its help has no such row.
  EXPECT_NE(help.find("  --json                      machine-readable output"), std::string::npos) << help;
  EXPECT_EQ(vchost_app::CommandHelpText(Script()).find("--json "), std::string::npos) << "script's usage has no --json";

  const std::string list = vchost_app::MarkdownCommandList({&Drop(), &Script()});
  // The whole text is compared, so an extra line fails too. --json shows in the usage but gets no
  // item of its own, and "(repeatable)" stands outside the code marks.
  EXPECT_EQ(list,
            "- `vchost drop DOC URI [--at X,Y] [--select LINK]... [--high|--low] [--check] [--json]`: drop URI onto DOC\n"
            "  - `--at X,Y`: where to drop\n"
            "  - `--select LINK` (repeatable): a selected link\n"
            "  - `--high`: high\n"
            "  - `--low`: low\n"
            "  - `--check`: check first\n"
            "- `vchost script [--doc DOC] get NAME | set NAME VALUE`: one request\n"
            "  - `--doc DOC`: the document\n");
}

// Two words and a blank take 61 characters and all three take 92, so the expected break after the
// second word holds for a line width from 61 to 91.
TEST(CommandOptionsHelpTest, ALongSummaryIsWrappedAtBlanks) {
  const std::string summary(30, 'a');
  const std::string words = summary + " " + summary + " " + summary;
  const CommandSyntax wordy{"x", "x", words.c_str()};
  const std::string help = vchost_app::CommandHelpText(wordy);
  EXPECT_NE(help.find("\n" + summary + " " + summary + "\n" + summary + "\n"), std::string::npos) << help;
}

// The global help's command list: the text column stays where it is however
// long the usage or the text.
TEST(CommandOptionsHelpTest, AHelpRowKeepsItsTextColumn) {
  struct RowCase {
    const char* what;
    std::string term;
    std::string text;
    std::string expected;
  };
  const std::vector<RowCase> cases = {
      {"short term, short text", "new DOC", "create DOC", "  new DOC    create DOC\n"},
      {"term as wide as its column", "abcdefghi", "t", "  abcdefghi  t\n"},
      {"term wider than its column", "abcdefghijk", "t", "  abcdefghijk\n             t\n"},
      {"text wrapped under itself", "x", "aaaa bbbb cccc", "  x          aaaa bbbb\n             cccc\n"},
  };
  for (const RowCase& row : cases) {
    SCOPED_TRACE(row.what);
    // With 10 and 24 the text starts after 13 characters: 2 of indent and the term padded to 11. A
    // term of 9 letters still leaves two blanks; one of 11 leaves none, so its text moves to the
    // next line. "aaaa bbbb cccc" would end at 13 + 14 = 27, past 24, so "cccc" goes under "aaaa".
    EXPECT_EQ(vchost_app::HelpListRow(row.term, row.text, 10, 24), row.expected);
  }
}

}  // namespace
