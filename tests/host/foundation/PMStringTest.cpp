// PMString: translation through the string tables, numbers, parameters.
#include <gtest/gtest.h>

#include <vector>

#include "PMString.h"
#include "plugins/StringTables.h"
#include "StringUtils.h"

namespace {

// Checks PMString together with the string tables it translates from, then its text building,
// number formatting and the replacement of numbered markers. Translation looks in the current
// locale, then in en_US, and finally keeps the key itself. The tables and the locale belong to one
// shared instance, so the fixture fills them before each translation test and empties them
// afterwards. The remaining tests work on strings alone and need no fixture.
class PMStringTranslateTest : public testing::Test {
 protected:
  void SetUp() override {
    StringTables& tables = StringTables::Instance();
    // Clears entries left by earlier users of the instance, which could otherwise answer a lookup
    // that should miss.
    tables.RemoveAll();
    tables.Add("en_US", "kBoth", "English both");
    tables.Add("de_DE", "kBoth", "Deutsch beide");
    tables.Add("en_US", "kEnglishOnly", "English only");
    tables.Add("de_DE", "kGermanOnly", "Nur deutsch \xC3\xA4");
    // The text is itself a key, so a second translation would be noticed.
    tables.Add("en_US", "kChained", "kBoth");
  }
  void TearDown() override {
    StringTables::Instance().RemoveAll();
    StringTables::Instance().SetLocale(StringTables::kDefaultLocale);
  }
};

struct TranslateCase {
  const char* locale;
  const char* key;
  const char* expected;
};

// The fallback runs one way: fr_FR has no table and gets the English text, but kGermanOnly under
// en_US is not looked up in de_DE and stays the key.
TEST_F(PMStringTranslateTest, FallsBackToEnglishThenToTheKey) {
  const std::vector<TranslateCase> cases = {
      {"en_US", "kBoth", "English both"},        {"de_DE", "kBoth", "Deutsch beide"},
      {"de_DE", "kEnglishOnly", "English only"}, {"de_DE", "kGermanOnly", "Nur deutsch \xC3\xA4"},
      {"en_US", "kGermanOnly", "kGermanOnly"},   {"fr_FR", "kBoth", "English both"},
      {"en_US", "kMissing", "kMissing"},
  };
  for (const TranslateCase& testCase : cases) {
    StringTables::Instance().SetLocale(testCase.locale);
    PMString text(testCase.key);
    EXPECT_TRUE(text.GetTranslatable());
    text.Translate();
    EXPECT_EQ(text.GetUTF8String(), testCase.expected) << testCase.locale << " " << testCase.key;
    // The flag is cleared even when no text was found, as for kMissing.
    EXPECT_FALSE(text.GetTranslatable());
  }
}

TEST_F(PMStringTranslateTest, TranslatesOnlyOnce) {
  PMString text("kChained");
  text.Translate();
  // The first call yields "kBoth" and ends translatability; another lookup here would turn it into
  // "English both".
  text.Translate();
  EXPECT_EQ(text.GetUTF8String(), "kBoth");
}

TEST_F(PMStringTranslateTest, NotTranslatableStringIsKept) {
  PMString text("kBoth");
  text.SetTranslatable(kFalse);
  text.Translate();
  EXPECT_EQ(text.GetUTF8String(), "kBoth");
}

TEST_F(PMStringTranslateTest, LaterAddReplacesTheText) {
  StringTables::Instance().Add("en_US", "kBoth", "Replaced");
  PMString text("kBoth");
  text.Translate();
  EXPECT_EQ(text.GetUTF8String(), "Replaced");
}

TEST(PMStringBasics, ConstructSetAppendCompare) {
  PMString text(WideString(u"a\u00E4"));
  EXPECT_EQ(text.GetUTF8String(), "a\xC3\xA4");
  text.SetTranslatable(kFalse);
  text.SetString(std::string("new"));
  EXPECT_FALSE(text.GetTranslatable());  // kept across SetString
  // Each Append hands on the same object, so the whole chain builds up `text` itself.
  text.Append(PMString("-")).Append(WideString(u"w")).Append("8").Append(u'!');
  EXPECT_EQ(text, PMString("new-w8!"));
  EXPECT_FALSE(text == PMString("new"));
  EXPECT_TRUE(PMString().IsEmpty());
  PMString copy = text;
  EXPECT_EQ(copy.GetWideString(), text.GetWideString());
}

TEST(PMStringBasics, SetCStringKnowsOnlyTheSystemEncoding) {
  PMString text("old");
  // The two bytes C3 A9 are read as UTF-8 and become the single unit U+00E9.
  text.SetCString("caf\xC3\xA9", 0);
  EXPECT_EQ(text.GetWideString().u16(), u"caf\u00E9");
  // Encoding 7 is refused and the former text stays, rather than being emptied.
  text.SetCString("other", 7);
  EXPECT_EQ(text.GetUTF8String(), "caf\xC3\xA9");
}

// `round` chooses between rounding and cutting off: 1.96 at precision 1 gives "2.0" or "1.9".
// `keepTrailingZeros` decides whether closing zeros stay; without it 2.0 loses its decimal point
// as well and becomes "2".
struct NumberCase {
  double value;
  int32 precision;
  bool16 keepTrailingZeros;
  bool16 round;
  const char* expected;
};

TEST(PMStringAppendNumber, FormatsByPrecisionAndFlags) {
  const std::vector<NumberCase> cases = {
      {2.0, 1, kTrue, kTrue, "2.0"},         {2.0, 1, kFalse, kTrue, "2"},      {1.25, 1, kTrue, kFalse, "1.2"},
      {1.96, 1, kTrue, kTrue, "2.0"},        {1.96, 1, kTrue, kFalse, "1.9"},   {1.50, 2, kFalse, kTrue, "1.5"},
      {10239.0, 1, kTrue, kTrue, "10239.0"}, {-0.25, 1, kTrue, kFalse, "-0.2"}, {3.7, 0, kTrue, kTrue, "4"},
  };
  for (const NumberCase& testCase : cases) {
    // The prefix shows that the number is added to the text and does not replace it.
    PMString text("n=");
    text.AppendNumber(testCase.value, testCase.precision, testCase.keepTrailingZeros, testCase.round);
    EXPECT_EQ(text.GetUTF8String(), std::string("n=") + testCase.expected) << testCase.value;
  }
  PMString integer;
  integer.AppendNumber(int64{-42});
  EXPECT_EQ(integer.GetUTF8String(), "-42");
}

struct ReplaceCase {
  const char* text;
  const char* expected;
};

// Only markers with a matching argument are replaced. Two arguments are passed, so ^3 stays, as
// does a ^ followed by no digit or by the end of the text.
TEST(ReplaceStringParameters, ReplacesGivenMarkersInOnePass) {
  const std::vector<ReplaceCase> cases = {
      {"Version ^1", "Version 7"},
      {"^2 of ^1", "two of 7"},
      {"^1^1", "77"},
      {"^3 stays", "^3 stays"},
      {"^ and ^x and end^", "^ and ^x and end^"},
      {"inserted ^2", "inserted two"},
  };
  for (const ReplaceCase& testCase : cases) {
    PMString text(testCase.text);
    StringUtils::ReplaceStringParameters(&text, PMString("7"), PMString("two"));
    EXPECT_EQ(text.GetUTF8String(), testCase.expected);
  }
  // A parameter's own text is not searched for markers.
  PMString text("^1");
  // A second pass would find the inserted ^2 and turn it into "no".
  StringUtils::ReplaceStringParameters(&text, PMString("^2"), PMString("no"));
  EXPECT_EQ(text.GetUTF8String(), "^2");
  // A null target must be accepted without effect; the test has only to get past this call.
  StringUtils::ReplaceStringParameters(nullptr, PMString("x"));
}

}  // namespace
