// String values read out of searched JSON text: escapes decoded, text that
// is no valid JSON string refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "links/StateAnswerReader.h"
#include "util/JSONStringText.h"

namespace {

struct DecodeCase {
  std::string_view escaped;
  std::optional<std::string> decoded;
};

TEST(JSONStringTextTest, DecodesEscapesAndRefusesInvalidText) {
  const DecodeCase cases[] = {
      {"plain text", "plain text"},
      {"", ""},
      {R"(https:\/\/store.example\/A1?x=1\u0026sig=s)", "https://store.example/A1?x=1&sig=s"},
      {R"(a\"b\\c\/d)", "a\"b\\c/d"},
      {R"(\b\f\n\r\t)", "\b\f\n\r\t"},
      {R"(caf\u00e9 \u00E9)", "caf\xc3\xa9 \xc3\xa9"},
      {R"(\u20ac)", "\xe2\x82\xac"},
      {R"(\ud83d\udcf7)", "\xf0\x9f\x93\xb7"},  // a surrogate pair is one character
      {"caf\xc3\xa9", "caf\xc3\xa9"},             // UTF-8 as it stands
      {R"(\u0000)", std::string(1, '\0')},
      {R"(\ud83d)", std::nullopt},        // a lone high surrogate
      {R"(\udcf7)", std::nullopt},        // a lone low surrogate
      {R"(\ud83dx\udcf7)", std::nullopt},  // a pair broken apart
      {R"(\u12)", std::nullopt},
      {R"(\u12G4)", std::nullopt},
      {R"(\x41)", std::nullopt},
      {R"(\')", std::nullopt},
      {R"(ends in \)", std::nullopt},
      {"a\"b", std::nullopt},   // a raw quote ends a JSON string
      {"a\tb", std::nullopt},   // a raw control character
      {"a\nb", std::nullopt},
      {"\xff\xfe", std::nullopt},  // not UTF-8
      {"\xc3", std::nullopt},
      {"\xed\xa0\xbd", std::nullopt},  // a surrogate written as UTF-8
      {std::string_view("a\0b", 3), std::nullopt},             // a raw NUL
      {std::string_view("{\"\0x\"", 5), std::nullopt},         // a quote, then a NUL: no prefix taken
  };
  for (const DecodeCase& c : cases) EXPECT_EQ(JSONStringText::Decode(c.escaped), c.decoded) << c.escaped;
}

TEST(JSONStringTextTest, AValueRunsToItsFirstUnescapedQuote) {
  EXPECT_EQ(JSONStringText::StringEnd(R"("a\"b\\"c")", 1), 7u);
  EXPECT_EQ(JSONStringText::StringEnd(R"("a\")", 1), std::string::npos);
  EXPECT_EQ(JSONStringText::ValueAfter(R"({"k":"a\"b","k":"x"})", R"("k":")"), "a\"b");
  EXPECT_EQ(JSONStringText::ValueAfter(R"({"k":"unterminated)", R"("k":")"), std::nullopt);
  EXPECT_EQ(JSONStringText::ValueAfter(R"({"x":"1"})", R"("k":")"), std::nullopt);
  EXPECT_EQ(JSONStringText::PlainValueAfter(R"({"k":"a\"b"})", R"("k":")"), std::nullopt);
  EXPECT_EQ(JSONStringText::PlainValueAfter(R"({"k":"a\u007fb"})", R"("k":")"), std::nullopt);
  EXPECT_EQ(JSONStringText::PlainValueAfter(R"({"k":"a\\b"})", R"("k":")"), "a\\b");
}

TEST(JSONStringTextTest, StateAnswersAreReadAsTheJSONTheyAre) {
  const auto asset = StateAnswerReader::ReadAssetAnswer(
      R"({"dateModified":"2026-03-04T05:06:07Z","extension":["t\u0069f"],"fileSize":2048,)"
      R"("thul":"http:\/\/s\/t.jpg?a=1\u0026b=\u00e9"})");
  EXPECT_TRUE(asset.modificationTime);
  EXPECT_EQ(asset.extension, "tif");
  EXPECT_EQ(asset.thumbnailURL, "http://s/t.jpg?a=1&b=\xc3\xa9");
  // A thumbnail that is no valid JSON text is not used as it stands.
  EXPECT_EQ(StateAnswerReader::ReadAssetAnswer(R"({"thul":"http:\/\/s\/\ud800"})").thumbnailURL, std::nullopt);

  const auto media = StateAnswerReader::ReadWorkflowAnswer(
      R"({"original_url": "http:\/\/s\/_workflow\/j\/m\/plan%20\u00e9.indd", "filename": "plan \u00e9 \ud83d\udcf7.indd",)"
      R"( "dateModified": "2026-05-06T07:08:09+02:00", "version": 3, "id": "m"})",
      "m");
  ASSERT_TRUE(media.entryFound);
  EXPECT_EQ(media.highURL, "http://s/_workflow/j/m/plan%20\xc3\xa9.indd");
  EXPECT_EQ(media.name, WideString(std::u16string(u"plan \u00e9 \U0001F4F7.indd")));
  EXPECT_TRUE(media.modificationTime);
  const auto broken = StateAnswerReader::ReadWorkflowAnswer(
      R"({"original_url": "http:\/\/s\/x", "filename": "a\qb", "version": 3, "id": "m"})", "m");
  EXPECT_EQ(broken.highURL, "http://s/x");
  EXPECT_EQ(broken.name, std::nullopt) << "an invalid escape is refused, not used raw";
}

}  // namespace
