/*
 * Checks percent-decoding, percent-encoding and form parsing on fixed texts, without a server.
 * Decoding runs from a table that covers both readings of "+" and expects no value for a broken
 * escape. Form parsing is tested on top of that, with its own rules for duplicate, empty and
 * valueless fields.
 */
#include "korvex_sim/UrlEncoding.h"

#include <gtest/gtest.h>

namespace {

using korvex_sim::UrlEncoding;

struct DecodeCase {
    const char* text;
    bool plusIsSpace;
    // No value means that the text must be rejected, which differs from the empty string that
    // empty input decodes to.
    std::optional<std::string> expected;
};

void PrintTo(const DecodeCase& testCase, std::ostream* stream) {
    *stream << '"' << testCase.text << '"' << (testCase.plusIsSpace ? " form" : " url");
}

class UrlDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(UrlDecodeTest, DecodesOrRejects) {
    const DecodeCase& testCase = GetParam();
    EXPECT_EQ(UrlEncoding::Decode(testCase.text, testCase.plusIsSpace), testCase.expected) << testCase.text;
}

// Hex digits are accepted in either case, and "%e2%82%ac" yields three raw bytes. The rejected
// texts are an escape with no digits, one with a single digit, and one whose digits are not
// hexadecimal.
INSTANTIATE_TEST_SUITE_P(Cases, UrlDecodeTest,
                         ::testing::Values(DecodeCase{"plain", true, "plain"},
                                           DecodeCase{"a%20b", true, "a b"},
                                           DecodeCase{"a+b", true, "a b"},
                                           DecodeCase{"a+b", false, "a+b"},
                                           DecodeCase{"%2B%2f%3D", true, "+/="},
                                           DecodeCase{"%e2%82%ac", true, "\xE2\x82\xAC"},
                                           DecodeCase{"", true, ""},
                                           DecodeCase{"%", true, std::nullopt},
                                           DecodeCase{"abc%4", true, std::nullopt},
                                           DecodeCase{"%zz", true, std::nullopt}));

TEST(UrlEncodingTest, EncodeKeepsUnreservedAndRoundTrips) {
    const std::string text = "a b/c?d=e&f+g~h.i_j-k\xC3\xA9";
    const std::string encoded = UrlEncoding::Encode(text);
    // Letters and "~", ".", "_", "-" stay as they are, a blank becomes %20 and not "+", and the
    // two bytes of the last character are encoded one by one.
    EXPECT_EQ(encoded, "a%20b%2Fc%3Fd%3De%26f%2Bg~h.i_j-k%C3%A9");
    EXPECT_EQ(UrlEncoding::Decode(encoded, false), text);
}

TEST(UrlEncodingTest, ParseFormDecodesNamesAndValuesFirstWins) {
    const auto form = UrlEncoding::ParseForm("grant_type=refresh_token&refresh_token=a%2Bb+c&empty=&flag&x=1&x=2&&");
    ASSERT_TRUE(form.has_value());
    EXPECT_EQ(form->at("grant_type"), "refresh_token");
    EXPECT_EQ(form->at("refresh_token"), "a+b c");
    EXPECT_EQ(form->at("empty"), "");
    EXPECT_EQ(form->at("flag"), "");
    EXPECT_EQ(form->at("x"), "1");
    // The five names are grant_type, refresh_token, empty, flag and x. The second x is dropped,
    // and the empty pieces around the closing "&&" add nothing.
    EXPECT_EQ(form->size(), 5u);
}

TEST(UrlEncodingTest, ParseFormRejectsMalformedEscape) {
    // One bad escape rejects the whole form, even though "a=1" before it is well formed.
    EXPECT_FALSE(UrlEncoding::ParseForm("a=1&b=%G1").has_value());
}

} // namespace
