// UTF-8 <-> UTF-16 conversions of WideString and StringUtils.
#include <gtest/gtest.h>

#include <string>

#include "StringUtils.h"
#include "WideString.h"

namespace {

// Two tables drive the tests, one for each direction of conversion. A decode row goes through both
// the WideString constructor and ConvertUTF8ToWideString, which must agree on the UTF-16, and is
// then converted back. Since malformed bytes become U+FFFD, they do not survive that round trip,
// so the row carries its own expected output. An encode row starts from raw UTF-16 units and can
// therefore hold unpaired surrogates. Two closing tests build a WideString from a char pointer.
struct DecodeCase {
  const char* name;
  std::string utf8;
  std::u16string utf16;
  // UTF-8 that the decoded text converts back to.
  std::string reencoded;
};

class UTF8DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(UTF8DecodeTest, DecodesAndConvertsBack) {
  const DecodeCase& testCase = GetParam();
  const WideString decoded(testCase.utf8);
  EXPECT_EQ(decoded.u16(), testCase.utf16);

  // The targets here and below already hold text, so a conversion that appends, or that returns
  // early on empty input without clearing its output, fails.
  WideString converted(u"left over");
  StringUtils::ConvertUTF8ToWideString(testCase.utf8, converted);
  EXPECT_EQ(converted.u16(), testCase.utf16);

  std::string back = "left over";
  StringUtils::ConvertWideStringToUTF8(decoded, back);
  EXPECT_EQ(back, testCase.reencoded);
}

const std::string kReplacement = "\xEF\xBF\xBD";

// Each byte that belongs to no valid sequence gives one U+FFFD of its own: E2 82 at the end gives
// two, the encoded surrogate ED A0 80 three. Decoding goes on with the next byte, so the A after
// F0 9F is kept. That literal is split because the A would otherwise be read as another hex digit
// of the escape. Texts with a NUL carry an explicit length, since a plain literal would end there.
INSTANTIATE_TEST_SUITE_P(
    Cases, UTF8DecodeTest,
    testing::Values(DecodeCase{"Empty", "", u"", ""}, DecodeCase{"Ascii", "Abc~", u"Abc~", "Abc~"},
                    DecodeCase{"TwoBytes", "\xC3\xA4", u"\u00E4", "\xC3\xA4"},
                    DecodeCase{"TwoBytesHighest", "\xDF\xBF", u"\u07FF", "\xDF\xBF"},
                    DecodeCase{"ThreeBytes", "\xE2\x82\xAC", u"\u20AC", "\xE2\x82\xAC"},
                    DecodeCase{"ThreeBytesHighest", "\xEF\xBF\xBF", u"\uFFFF", "\xEF\xBF\xBF"},
                    DecodeCase{"FourBytes", "\xF0\x9F\x98\x80", u"\U0001F600", "\xF0\x9F\x98\x80"},
                    DecodeCase{"FourBytesHighest", "\xF4\x8F\xBF\xBF", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
                    DecodeCase{"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3),
                               std::string("a\0b", 3)},
                    DecodeCase{"LoneContinuation", "a\x80z", u"a\uFFFDz", "a" + kReplacement + "z"},
                    DecodeCase{"TruncatedAtEnd", "\xE2\x82", u"\uFFFD\uFFFD", kReplacement + kReplacement},
                    DecodeCase{"TruncatedBeforeAscii",
                               "\xF0\x9F"
                               "A",
                               u"\uFFFD\uFFFDA", kReplacement + kReplacement + "A"},
                    DecodeCase{"OverlongSlash", "\xC0\xAF", u"\uFFFD\uFFFD", kReplacement + kReplacement},
                    DecodeCase{"OverlongThreeBytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD",
                               kReplacement + kReplacement + kReplacement},
                    DecodeCase{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD",
                               kReplacement + kReplacement + kReplacement},
                    DecodeCase{"AboveUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD",
                               kReplacement + kReplacement + kReplacement + kReplacement},
                    DecodeCase{"ByteFF", "\xFF", u"\uFFFD", kReplacement}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

struct EncodeCase {
  const char* name;
  std::u16string utf16;
  std::string utf8;
};

class UTF16EncodeTest : public testing::TestWithParam<EncodeCase> {};

TEST_P(UTF16EncodeTest, EncodesUTF8) {
  std::string out;
  StringUtils::ConvertWideStringToUTF8(WideString(GetParam().utf16), out);
  EXPECT_EQ(out, GetParam().utf8);
}

// A valid pair is joined before encoding: D83D DE00 is 0x10000 + (0x3D << 10) + 0x200 = U+1F600,
// four bytes in UTF-8. A surrogate without its partner becomes U+FFFD, and the unit after it is
// looked at afresh: in D83D D83D DE00 the first is replaced and the other two still form a pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, UTF16EncodeTest,
    testing::Values(EncodeCase{"ValidPair", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
                    EncodeCase{"LoneHigh", std::u16string{0xD800}, kReplacement},
                    EncodeCase{"LoneLowBeforeAscii", std::u16string{0xDC00, u'a'}, kReplacement + "a"},
                    EncodeCase{"HighAtEnd", std::u16string{u'a', 0xD83D}, "a" + kReplacement},
                    EncodeCase{"ReversedPair", std::u16string{0xDE00, 0xD83D}, kReplacement + kReplacement},
                    EncodeCase{"HighThenHighThenLow", std::u16string{0xD83D, 0xD83D, 0xDE00},
                               kReplacement + "\xF0\x9F\x98\x80"},
                    EncodeCase{"Nul", std::u16string(1, u'\0'), std::string(1, '\0')}),
    [](const testing::TestParamInfo<EncodeCase>& info) { return std::string(info.param.name); });

TEST(WideStringFromCharPointer, StopsAtTheFirstNul) {
  // The array is six bytes long: the five written here and the terminator. The pointer form ends
  // at index 2, while a string built with the count 5 keeps the NUL and what follows it.
  const char text[] = "ab\0cd";
  EXPECT_EQ(WideString(text).u16(), u"ab");
  EXPECT_EQ(WideString(std::string(text, 5)).size(), 5u);
}

TEST(WideStringFromCharPointer, NullGivesEmptyText) {
  // The cast picks the overload for char pointers.
  EXPECT_TRUE(WideString(static_cast<const char*>(nullptr)).IsEmpty());
}

}  // namespace
