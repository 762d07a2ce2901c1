// The token-answer and file-type readers: plain text search for the exact
// member spellings the service writes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "korvex/TokenAnswer.h"

namespace {

struct AnswerCase {
  const char* name;
  std::string answer;
  std::optional<TokenAnswer> expected;
};

class TokenAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(TokenAnswerTest, ReadsBothTokensOrNothing) {
  const AnswerCase& c = GetParam();
  const std::optional<TokenAnswer> read = ReadTokenAnswer(c.answer);
  // Once both sides agree on having a value, an empty result means the refusal was expected and
  // the test can end. Otherwise both may be dereferenced.
  ASSERT_EQ(read.has_value(), c.expected.has_value());
  if (!read) return;
  EXPECT_EQ(read->accessToken, c.expected->accessToken);
  EXPECT_EQ(read->refreshToken, c.expected->refreshToken);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TokenAnswerTest,
    ::testing::Values(
        AnswerCase{"Compact", R"({"access_token":"A1","token_type":"Bearer","refresh_token":"R1"})",
                   TokenAnswer{"A1", "R1"}},
        AnswerCase{"RefreshFirst", R"({"refresh_token":"R2","access_token":"A2"})", TokenAnswer{"A2", "R2"}},
        AnswerCase{"FirstOccurrenceCounts", R"({"access_token":"A","refresh_token":"R","access_token":"B"})",
                   TokenAnswer{"A", "R"}},
        AnswerCase{"ReservedCharactersKept", R"({"access_token":"a+b&c=d/e","refresh_token":"r+/="})",
                   TokenAnswer{"a+b&c=d/e", "r+/="}},
        AnswerCase{"UnterminatedIsRefused", R"({"refresh_token":"R","access_token":"A-to-end)", std::nullopt},
        AnswerCase{"EscapesDecoded", R"({"access_token":"a\/b\u002bc\u003d","refresh_token":"r\/\u0026"})",
                   TokenAnswer{"a/b+c=", "r/&"}},
        AnswerCase{"InvalidEscapeRefused", R"({"access_token":"a\qb","refresh_token":"R"})", std::nullopt},
        AnswerCase{"ControlCharacterRefused", R"({"access_token":"a\r\nX-Evil: 1","refresh_token":"R"})",
                   std::nullopt},
        AnswerCase{"BlankAfterColonNotRecognised", R"({"access_token": "A","refresh_token":"R"})", std::nullopt},
        AnswerCase{"AccessTokenWithoutRefreshToken", R"({"access_token":"A","expires_in":3600})", std::nullopt},
        AnswerCase{"EmptyAccessToken", R"({"access_token":"","refresh_token":"R"})", std::nullopt},
        AnswerCase{"EmptyRefreshToken", R"({"access_token":"A","refresh_token":""})", std::nullopt},
        AnswerCase{"ErrorAnswer", R"({"error":"invalid_grant"})", std::nullopt},
        AnswerCase{"EmptyAnswer", "", std::nullopt}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// The name is matched with its quotes, so "xx" does not answer for "x". An escaped backslash is
// decoded and accepted, an escaped quote makes the member unreadable.
TEST(QuotedMemberTest, DistinguishesMissingFromEmpty) {
  EXPECT_EQ(ReadQuotedMember(R"({"x":""})", "x"), std::optional<std::string>(""));
  EXPECT_EQ(ReadQuotedMember(R"({"xx":"1"})", "x"), std::nullopt);
  EXPECT_EQ(ReadQuotedMember(R"({"x":"a\"b"})", "x"), std::nullopt) << "decodes to a quote";
  EXPECT_EQ(ReadQuotedMember(R"({"x":"a\\b"})", "x"), std::optional<std::string>("a\\b"));
}

// Unlike ReadQuotedMember(), this reader gives an empty string when it finds no member, so a
// caller cannot tell missing from empty. The blank after the colon in the second answer hides the
// member here too.
TEST(FileTypeAnswerTest, ReadsTheFileTypeMember) {
  EXPECT_EQ(ReadFileTypeAnswer(R"({"s3_file":"u","filetype":"indd","filename":"n"})"), "indd");
  EXPECT_EQ(ReadFileTypeAnswer(R"({"filetype": "indd"})"), "");
  EXPECT_EQ(ReadFileTypeAnswer(R"({"s3_file":"u"})"), "");
}

}  // namespace
