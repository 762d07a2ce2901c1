// The words of one line of vchost run: shell quoting without expansion.
#include <gtest/gtest.h>

#include "CommandWords.h"

namespace {

// Splits command lines into words and compares them with a table. Each row goes through one
// parameterised test, which checks the words of a line that should split and only asks for some
// error text where it should fail. `ok` defaults to true, so just the failing rows state it.
struct WordsCase {
  const char* name;
  const char* line;
  std::vector<std::string> words;
  bool ok = true;
};

class CommandWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(CommandWordsTest, SplitsAsAShellWouldWithoutExpanding) {
  const WordsCase& testCase = GetParam();
  // Filled beforehand: splitting must replace old words, even for an empty line.
  std::vector<std::string> words{"left over"};
  std::string error;
  EXPECT_EQ(vchost_app::SplitCommandWords(testCase.line, words, error), testCase.ok) << error;
  if (testCase.ok) {
    EXPECT_EQ(words, testCase.words);
  } else {
    EXPECT_FALSE(error.empty());
  }
}

// Blanks alone make no word, but '' makes an empty one. Pieces that touch join, so pre, 'mid' and
// "post" give premidpost. A # starts a comment only at the beginning of a word. Inside double
// quotes \x keeps its backslash.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandWordsTest,
    ::testing::Values(
        WordsCase{"Empty", "", {}}, WordsCase{"OnlyBlanks", " \t \r", {}},
        WordsCase{"Plain", "import  d.vcdoc\thttp://h/a.png", {"import", "d.vcdoc", "http://h/a.png"}},
        WordsCase{"Comment", "links d.vcdoc # the links", {"links", "d.vcdoc"}},
        WordsCase{"CommentLine", "# nothing", {}},
        WordsCase{"HashInsideAWord", "a#b", {"a#b"}},
        WordsCase{"SingleQuotesKeepEverything", R"(script call 'to  ' 'a "b" \c')", {"script", "call", "to  ", R"(a "b" \c)"}},
        WordsCase{"DoubleQuotesEscapeOnlyFour", R"("a \"b\" \\ \$ \x")", {R"(a "b" \ $ \x)"}},
        WordsCase{"BackslashOutsideQuotes", R"(a\ b \#c \')", {"a b", "#c", "'"}},
        WordsCase{"QuotesJoinAWord", R"(pre'mid'"post")", {"premidpost"}},
        WordsCase{"EmptyQuotedWord", R"(set NAME '')", {"set", "NAME", ""}},
        WordsCase{"NoExpansion", "$HOME ~ *", {"$HOME", "~", "*"}},
        WordsCase{"OpenSingleQuote", "a 'b", {}, false}, WordsCase{"OpenDoubleQuote", R"(a "b)", {}, false},
        WordsCase{"TrailingBackslash", R"(a \)", {}, false}),
    [](const ::testing::TestParamInfo<WordsCase>& info) { return std::string(info.param.name); });

}  // namespace
