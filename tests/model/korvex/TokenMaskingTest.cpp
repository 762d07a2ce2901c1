// Masking of the refresh record's secrets, and the record's layout.
#include <gtest/gtest.h>

#include <string>

#include "korvex/RefreshRecord.h"
#include "korvex/TokenMasking.h"

namespace {

// Shared by the form-body and the JSON suites below; each passes its own list of names to mask.
struct MaskCase {
  const char* name;
  std::string text;
  std::string expected;
};

class FormMaskTest : public ::testing::TestWithParam<MaskCase> {};

// A field is masked only if its whole name matches: "xrefresh_token" and "refresh_tokens" both
// contain a listed name and stay as they are.
TEST_P(FormMaskTest, MasksOnlyTheNamedFields) {
  EXPECT_EQ(MaskFormFields(GetParam().text, {"refresh_token", "client_secret"}), GetParam().expected);
}

// The mask has eight asterisks whatever the length of the value, and an empty value gets it too,
// so the record does not show how long a secret is or that it is empty.
INSTANTIATE_TEST_SUITE_P(
    Bodies, FormMaskTest,
    ::testing::Values(
        MaskCase{"RefreshBody",
                 "grant_type=refresh_token&refresh_token=R%2B1&client_id=id&client_secret=S",
                 "grant_type=refresh_token&refresh_token=********&client_id=id&client_secret=********"},
        MaskCase{"EmptySecretStillMasked", "client_secret=&client_id=x", "client_secret=********&client_id=x"},
        MaskCase{"SimilarNamesKept", "xrefresh_token=1&refresh_tokens=2", "xrefresh_token=1&refresh_tokens=2"},
        MaskCase{"NoFields", "", ""}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

class MemberMaskTest : public ::testing::TestWithParam<MaskCase> {};

// Masking accepts blanks around the colon although ReadTokenAnswer() does not, so tokens are
// hidden even in an answer that the reader refuses.
TEST_P(MemberMaskTest, MasksEverySpellingOfTheTokenMembers) {
  EXPECT_EQ(MaskStringMembers(GetParam().text, {"access_token", "refresh_token"}), GetParam().expected);
}

// An escaped quote does not end the value; stopping there would leave the rest of the token
// readable. An unterminated value is masked to the end of the text. A listed name counts only as a
// member's name, so the value "access_token" in "ValueNamedLikeAMember" stays.
INSTANTIATE_TEST_SUITE_P(
    Answers, MemberMaskTest,
    ::testing::Values(
        MaskCase{"Compact", R"({"access_token":"A","token_type":"Bearer","refresh_token":"R"})",
                 R"({"access_token":"********","token_type":"Bearer","refresh_token":"********"})"},
        MaskCase{"Blanks", R"({ "access_token" : "A b" })", R"({ "access_token" : "********" })"},
        MaskCase{"EscapedQuoteInside", R"({"refresh_token":"a\"b","x":"y"})", R"({"refresh_token":"********","x":"y"})"},
        MaskCase{"Unterminated", R"({"access_token":"secret)", R"({"access_token":"********)"},
        MaskCase{"ValueNamedLikeAMember", R"({"x":"access_token","y":"z"})", R"({"x":"access_token","y":"z"})"},
        MaskCase{"Repeated", R"([{"access_token":"1"},{"access_token":"2"}])",
                 R"([{"access_token":"********"},{"access_token":"********"}])"}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

TEST(RefreshRecordTest, ShowsTheExchangeWithEverySecretMasked) {
  RefreshExchange exchange;
  exchange.result = CURLE_OK;
  exchange.status = 200;
  exchange.connectTime = 0.012;
  exchange.totalTime = 0.25;
  exchange.url = "http://h/v6/authentication/oauth2/token";
  exchange.body = "grant_type=refresh_token&refresh_token=OLDREFRESH&client_id=ID&client_secret=SECRET";
  exchange.answer = R"({"access_token":"NEWACCESS","refresh_token":"NEWREFRESH"})";
  exchange.sessionText = "> POST /v6 HTTP/1.1\r\nAuthorization: Basic QUJDOkRFRg==\r\nProxy-Authorization: Basic cHc=\r\n";
  const std::string record = FormatRefreshRecord(exchange, "Thu, 17 Dec 2026 10:11:34 GMT");

  // rfind() with position 0 can match only at the start, so this checks that the record begins
  // with the text. The times are written with two decimals: 0.012 becomes 0.01.
  EXPECT_EQ(record.rfind("Date: Thu, 17 Dec 2026 10:11:34 GMT\nReturn Code: No error\nHTTP Response Code: 200\n"
                         "Connect time: 0.01\nTotal time: 0.25\nRefresh URI: http://h/v6/authentication/oauth2/token\n"
                         "Fields: grant_type=refresh_token&refresh_token=********&client_id=ID&client_secret=********\n\n",
                         0),
            0u)
      << record;
  EXPECT_NE(record.find(R"({"access_token":"********","refresh_token":"********"})" "\n"), std::string::npos);
  // The search is case-sensitive, so the field name "client_secret" in the record does not count
  // as the value "SECRET". The last two entries are the encoded credentials of the session text's
  // authorization headers.
  for (const char* secret : {"OLDREFRESH", "SECRET", "NEWACCESS", "NEWREFRESH", "QUJDOkRFRg==", "cHc="}) {
    EXPECT_EQ(record.find(secret), std::string::npos) << secret;
  }
  // Every record ends in four line ends, which leaves three blank lines before a record appended
  // after it.
  EXPECT_EQ(record.substr(record.size() - 4), "\n\n\n\n");
}

// The exchange's answer is left at its default, and the record says so in words. The return code
// is curl's own text for the result.
TEST(RefreshRecordTest, SaysWhenThereWasNoAnswer) {
  RefreshExchange exchange;
  exchange.result = CURLE_COULDNT_CONNECT;
  const std::string record = FormatRefreshRecord(exchange, "D");
  EXPECT_NE(record.find("Return Code: Couldn't connect to server\n"), std::string::npos);
  EXPECT_NE(record.find("\nNo response!\n"), std::string::npos);
}

}  // namespace
