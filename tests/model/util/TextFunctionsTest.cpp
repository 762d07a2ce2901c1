// The text functions: percent-encoding, URL text of URIs, UTF-8 and dates.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "IDTime.h"
#include "URI.h"
#include "util/TextFunctions.h"

namespace {

struct EncodingCase {
  const char* name;
  std::u16string text;
  const char* delimiters;
  std::string expected;
};

class PercentEncodeUTF8Test : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(PercentEncodeUTF8Test, EncodesAsExpected) {
  const EncodingCase& testCase = GetParam();
  std::string out = "left over from before";
  PercentEncodeUTF8(WideString(testCase.text), out, testCase.delimiters);
  EXPECT_EQ(out, testCase.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PercentEncodeUTF8Test,
    ::testing::Values(EncodingCase{"Blank", u"a b", "", "a%20b"},
                      EncodingCase{"TwoByte", u"\u00E4", "", "%C3%A4"},
                      EncodingCase{"LargestTwoByte", u"\u07FF", "", "%DF%BF"},
                      EncodingCase{"SmallestThreeByte", u"\u0800", "", "%E0%A0%80"},
                      EncodingCase{"Euro", u"\u20AC", "", "%E2%82%AC"},
                      EncodingCase{"SurrogatePair", u"\xD83D\xDE00", "", "%F0%9F%98%80"},
                      EncodingCase{"AlreadyEncoded", u"%41", "", "%41"},
                      EncodingCase{"LoneHighSurrogate", u"a\xD83D" u"b", "", "a%ED%A0%BDb"},
                      EncodingCase{"LoneLowSurrogate", u"\xDE00", "", "%ED%B8%80"},
                      EncodingCase{"HighSurrogateAtEnd", u"\xD800", "", "%ED%A0%80"},
                      EncodingCase{"ReversedPair", u"\xDE00\xD83D", "", "%ED%B8%80%ED%A0%BD"},
                      EncodingCase{"ControlsAndDelete", std::u16string(u"\x01\x0F\x10\x7F", 4), "", "%01%0F%10%7F"},
                      EncodingCase{"Nul", std::u16string(1, u'\0'), "", "%00"},
                      EncodingCase{"DelimitersEncoded", u"a/b?c#d", "/?#", "a%2Fb%3Fc%23d"},
                      EncodingCase{"OtherDelimitersPass", u"a/b?c#d", "#", "a/b?c%23d"},
                      EncodingCase{"Printable", u"!~AZaz09", "", "!~AZaz09"},
                      EncodingCase{"Empty", u"", "", ""}),
    [](const ::testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

URI MakeURI(const std::vector<std::pair<int32, std::u16string>>& components) {
  URI uri;
  for (const auto& [component, text] : components) uri.SetComponent(component, WideString(text));
  return uri;
}

TEST(URIToURLTextTest, EncodesEachComponentWithItsDelimiters) {
  const URI uri = MakeURI({{URI::kScheme, u"x"}, {URI::kAuthority, u"h"}, {URI::kPath, u"/a b"},
                           {URI::kQuery, u"x=1&y=#"}});
  EXPECT_EQ(URIToURLText(uri), "x://h/a%20b?x=1&y=%23");
}

TEST(URIToURLTextTest, MissingPathBecomesSlash) {
  EXPECT_EQ(URIToURLText(MakeURI({{URI::kScheme, u"http"}, {URI::kAuthority, u"h"}})), "http://h/");
  EXPECT_EQ(URIToURLText(URI()), "/") << "an empty URI";
}

TEST(URIToURLTextTest, FragmentAndNonASCIIText) {
  const URI uri = MakeURI({{URI::kScheme, u"https"}, {URI::kAuthority, u"h\u00E4:8080"}, {URI::kPath, u"/\u20AC"},
                           {URI::kFragment, u"f #"}});
  // Nothing ends a fragment, so a "#" inside it passes as it is.
  EXPECT_EQ(URIToURLText(uri), "https://h%C3%A4:8080/%E2%82%AC#f%20#");
}

TEST(URIToURLTextTest, ParsedTextComesBackUnchanged) {
  const URI uri(WideString("https://example.com/a/b?c=d#e"));
  EXPECT_EQ(URIToURLText(uri), "https://example.com/a/b?c=d#e");
}

TEST(ToUTF8Test, ConvertsPairsAndReplacesLoneSurrogates) {
  EXPECT_EQ(ToUTF8(WideString(u"a\u00E4\xD83D\xDE00")), "a\xC3\xA4\xF0\x9F\x98\x80");
  EXPECT_EQ(ToUTF8(WideString(u"\xD83D")), "\xEF\xBF\xBD");
  EXPECT_EQ(ToUTF8(WideString()), "");
}

class HostClock : public ::testing::Test {
 protected:
  void TearDown() override { IDTime::SetClockForTesting(nullptr); }
  static void SetUnixTime(int64 seconds) {
    const uint64 ticks = IDTime::FromUnixSeconds(seconds).GetTime();
    IDTime::SetClockForTesting([ticks] { return ticks; });
  }
};

struct DateCase {
  int64 unixSeconds;
  const char* expected;
};

TEST_F(HostClock, FormatHTTPDateUsesTheHostClockInUTC) {
  const std::vector<DateCase> cases = {
      {1797502294, "Thu, 17 Dec 2026 10:11:34 GMT"},
      {0, "Thu, 01 Jan 1970 00:00:00 GMT"},
      {951782400, "Tue, 29 Feb 2000 00:00:00 GMT"},
      {1719792000, "Mon, 01 Jul 2024 00:00:00 GMT"},
  };
  for (const DateCase& testCase : cases) {
    SetUnixTime(testCase.unixSeconds);
    EXPECT_EQ(FormatHTTPDate(), testCase.expected) << testCase.unixSeconds;
  }
}

TEST_F(HostClock, FormatHTTPDateIsEnglishInAnyLocale) {
  // Only locales that the machine has can be switched to; C.UTF-8 always exists.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  for (const char* locale : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"}) {
    if (std::setlocale(LC_ALL, locale) == nullptr) continue;
    EXPECT_EQ(FormatHTTPDate(1797502294), "Thu, 17 Dec 2026 10:11:34 GMT") << locale;
  }
  std::setlocale(LC_ALL, previous.c_str());
}

TEST_F(HostClock, CurrentTimeStampIsTheHostTime) {
  SetUnixTime(1797502294);
  EXPECT_EQ(CurrentTimeStamp(), IDTime::FromUnixSeconds(1797502294).GetTime());
}

}  // namespace
