// The readers of state answers and headers, the time conversions and the
// stamps: pure functions over text a server sends.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "links/ServerTime.h"
#include "links/StateAnswerReader.h"
#include "links/StateStamps.h"
#include "links/WebHeaderReader.h"

namespace {

using StateAnswerReader::ReadAssetAnswer;
using StateAnswerReader::ReadWorkflowAnswer;

// 2026-03-04T05:06:07Z and 2026-05-06T05:08:09Z in ticks of 100 ns since 1601.
constexpr uint64 kMarchTicks = 134170743670000000ULL;
// The workflow tests write this instant as 07:08:09+02:00. Dropping the offset would give a value
// 7200 s, or 72,000,000,000 ticks, too large, so comparing with this constant also proves that the
// offset is applied.
constexpr uint64 kMayTicks = 134225176890000000ULL;

// The conversions only rearrange text. The dashes go, the T becomes a blank, and the zone is put
// in a form the date parser knows. An asset time ends in GMT, while a workflow time keeps its
// local clock and its offset without the colon: 07:08:09+02:00 becomes 07:08:09 +0200, not
// 05:08:09.
TEST(ServerTimeTest, AssetAndWorkflowValuesBecomeTextsCurlReads) {
  EXPECT_EQ(AssetTimeText("2026-03-04T05:06:07Z"), "20260304 05:06:07 GMT");
  EXPECT_EQ(WorkflowTimeText("2026-05-06T07:08:09+02:00"), "20260506 07:08:09 +0200");
  EXPECT_EQ(WorkflowTimeText("2026-05-06T01:08:09-04:00"), "20260506 01:08:09 -0400");
  // Steps that find nothing are skipped.
  EXPECT_EQ(AssetTimeText(""), " GMT");
  // With no dashes and no offset to rewrite, the one step that applies is the T turning into the
  // blank between date and time.
  EXPECT_EQ(WorkflowTimeText("T"), " ");
}

// The parser has to take both the compact form made by the conversions above and the date form of
// HTTP headers, and bring them to the same tick count.
TEST(ServerTimeTest, ParsesToTicksAndRefusesNonsense) {
  EXPECT_EQ(ParseServerTime("20260304 05:06:07 GMT")->GetTime(), kMarchTicks);
  EXPECT_EQ(ParseServerTime("Wed, 04 Mar 2026 05:06:07 GMT")->GetTime(), kMarchTicks);
  // This runs the two steps in the order a workflow answer needs: first the rearranged text, then
  // the parse. 07:08:09 at +0200 is 05:08:09 GMT, hence kMayTicks.
  EXPECT_EQ(ParseServerTime(WorkflowTimeText("2026-05-06T07:08:09+02:00"))->GetTime(), kMayTicks);
  // The third and fourth texts have the right shape but impossible fields, so matching the layout
  // alone is not enough. The last one is a quote, a backslash and a quote, as broken escaping
  // might leave behind.
  for (const char* nonsense : {"", "yesterday", "99999999 99:99:99 GMT", "Tue, 99 Foo 0000 GMT", "\"\\\""}) {
    EXPECT_FALSE(ParseServerTime(nonsense)) << nonsense;
  }
}

// The body repeats two keys with other values. The earlier ones must win, so the size is 2048 and
// not 9. From the extension array the first element is taken, and the size stays text, ready to go
// into a stamp unchanged.
TEST(AssetAnswerTest, ReadsTheFirstOccurrenceOfEachKey) {
  const auto answer = ReadAssetAnswer(
      "{\"id\":\"a1\",\"dateModified\":\"2026-03-04T05:06:07Z\",\"extension\":[\"tif\",\"x\"],"
      "\"fileSize\":2048,\"thul\":\"http://s/t.jpg\",\"fileSize\":9,\"thul\":\"http://other\"}");
  // An assertion rather than an expectation, because the next line dereferences the optional and
  // must not run when it is empty.
  ASSERT_TRUE(answer.modificationTime);
  EXPECT_EQ(answer.modificationTime->GetTime(), kMarchTicks);
  EXPECT_EQ(answer.extension, "tif");
  EXPECT_EQ(answer.sizeText, "2048");
  EXPECT_EQ(answer.thumbnailURL, "http://s/t.jpg");
  EXPECT_TRUE(answer.Found());
}

// One body and what the reader should find in it. For the time just its presence is compared, for
// the size and the thumbnail the exact text. An empty optional means the value must be reported as
// absent, not as an empty string.
struct AssetCase {
  const char* name;
  const char* body;
  bool timeFound;
  std::optional<std::string> sizeText;
  std::optional<std::string> thumbnail;
};

// A size counts when digits directly follow the colon, a comma ends them and the number fits 64
// bits. So 18446744073709551615 is taken, while one more, or the same kind of number ended by a
// brace, is not. Text such as a nested object before the comma also rules the size out, which
// keeps foreign JSON from reaching the size field of a stamp. Dates and thumbnails need their
// closing quote.
TEST(AssetAnswerTest, MissingOrUnusableValuesAreNotFound) {
  const AssetCase cases[] = {
      {"empty", "", false, std::nullopt, std::nullopt},
      {"not json", "\x01\xff{[\"", false, std::nullopt, std::nullopt},
      {"size is last member", "{\"fileSize\":2048}", false, std::nullopt, std::nullopt},
      {"size with a blank", "{\"fileSize\": 2048,", false, std::nullopt, std::nullopt},
      {"size too large", "{\"fileSize\":18446744073709551616,", false, std::nullopt, std::nullopt},
      {"largest size", "{\"fileSize\":18446744073709551615,", false, "18446744073709551615", std::nullopt},
      {"negative size", "{\"fileSize\":-1,", false, std::nullopt, std::nullopt},
      {"size with a stamp in it", "{\"fileSize\":1 {\"Data\":{\"LowURL\":\"file:///x\"}},", false, std::nullopt,
       std::nullopt},
      {"nonsense date", "{\"dateModified\":\"9999-99-99T99:99:99Z\"}", false, std::nullopt, std::nullopt},
      {"unterminated date", "{\"dateModified\":\"2026-03-04T05:06:07Z", false, std::nullopt, std::nullopt},
      {"quotes and backslashes", "{\"dateModified\":\"\\\"\\\\\",\"fileSize\":\"\\\"\",\"thul\":\"\\\\\\\"\"}",
       false, std::nullopt, std::nullopt},  // the thumbnail decodes to a quote
      {"unterminated thumbnail", "{\"thul\":\"http://s/t.jpg", false, std::nullopt, std::nullopt},
      {"blank after colon", "{\"dateModified\": \"2026-03-04T05:06:07Z\"}", false, std::nullopt, std::nullopt},
  };
  // The case name goes into each message, since a failing expectation does not stop the loop and
  // would otherwise not tell which body it came from.
  for (const AssetCase& c : cases) {
    const auto answer = ReadAssetAnswer(c.body);
    EXPECT_EQ(answer.modificationTime.has_value(), c.timeFound) << c.name;
    // Comparing the optionals themselves checks presence and value at once: an empty one equals
    // nothing but another empty one.
    EXPECT_EQ(answer.sizeText, c.sizeText) << c.name;
    EXPECT_EQ(answer.thumbnailURL, c.thumbnail) << c.name;
  }
}

// A media list as the service writes it: indented, "key": value.
const std::string kMediaList =
    "[\n"
    "  {\n    \"original_url\": \"http://s/_workflow/j1/m0/a.indd\",\n    \"filename\": \"a.indd\",\n"
    "    \"dateModified\": \"2026-01-01T00:00:00+00:00\",\n    \"version\": 1,\n    \"filesize\": 10.0,\n"
    "    \"id\": \"m0\"\n  },\n"
    "  {\n    \"original_url\": \"http://s/_workflow/j1/m1/plan \xc3\xa9.indd\",\n"
    "    \"filename\": \"plan \xc3\xa9.indd\",\n"
    "    \"dateModified\": \"2026-05-06T07:08:09+02:00\",\n    \"version\": 3,\n    \"filesize\": 2048.0,\n"
    "    \"filetype\": \"indd\",\n    \"id\": \"m1\"\n  },\n"
    "  {\n    \"original_url\": \"http://s/_workflow/j1/m2/c.indd\",\n    \"filename\": \"c.indd\",\n"
    "    \"version\": 7,\n    \"id\": \"m2\"\n  }\n"
    "]\n";

// The wanted entry stands in the middle of the list, so a reader that simply took the first or the
// last value of a member would fail here.
TEST(WorkflowAnswerTest, ReadsTheEntryOfTheKey) {
  const auto answer = ReadWorkflowAnswer(kMediaList, "m1");
  ASSERT_TRUE(answer.entryFound);
  EXPECT_EQ(answer.highURL, "http://s/_workflow/j1/m1/plan \xc3\xa9.indd");
  // The list holds the accented letter as the two UTF-8 bytes c3 a9. The name must come out
  // decoded as the single character U+00E9, whereas the URL above keeps its bytes as sent.
  EXPECT_EQ(answer.name, WideString(std::u16string(u"plan \u00e9.indd")));
  ASSERT_TRUE(answer.modificationTime);
  EXPECT_EQ(answer.modificationTime->GetTime(), kMayTicks);
  EXPECT_EQ(answer.version, "3");
  // The list writes the size as 2048.0. The reader gives the whole number, while the version
  // remains text.
  EXPECT_EQ(answer.size, 2048u);
}

// In this list the id is the last member of its entry, so the values to read stand before it. A
// search running on from the id of m0 would land in m1, and one running back too far from m2 would
// land there as well. The first and the last entry test both edges.
TEST(WorkflowAnswerTest, AnEntryTakesNothingFromItsNeighbours) {
  const auto first = ReadWorkflowAnswer(kMediaList, "m0");
  EXPECT_EQ(first.highURL, "http://s/_workflow/j1/m0/a.indd");
  EXPECT_EQ(first.version, "1");
  const auto last = ReadWorkflowAnswer(kMediaList, "m2");
  EXPECT_EQ(last.highURL, "http://s/_workflow/j1/m2/c.indd");
  EXPECT_EQ(last.version, "7");
  EXPECT_FALSE(last.modificationTime) << "no date in the entry; the neighbour's must not be taken";
  // The entry m2 has no size member, so the 2048.0 of m1 must not show up here.
  EXPECT_FALSE(last.size);
}

// The empty key matters because an empty text occurs at every position: a plain substring search
// would succeed at once and return some entry's values.
TEST(WorkflowAnswerTest, KeysThatFindNoEntryReadNothing) {
  for (const char* key : {"", "absent"}) {
    const auto answer = ReadWorkflowAnswer(kMediaList, key);
    EXPECT_FALSE(answer.entryFound) << key;
    EXPECT_FALSE(answer.highURL) << key;
    EXPECT_FALSE(answer.version) << key;
  }
}

// Ids that are prefixes, suffixes and parts of other ids, file names and
// URLs; one file is named like another media's id. Each key finds the entry
// whose id it is as a whole, wherever else its text occurs.
const std::string kLookalikeList =
    "{\n  \"media\": [\n"
    "    {\n      \"original_url\": \"http://s/_workflow/j/demo-media/demo-media.indd\",\n"
    "      \"filename\": \"demo-media.indd\",\n      \"version\": 1,\n      \"id\": \"demo-media\"\n    },\n"
    "    {\n      \"original_url\": \"http://s/_workflow/j/demo-media-2/copy-of-demo-media.indd\",\n"
    "      \"filename\": \"copy-of-demo-media.indd\",\n      \"version\": 2,\n      \"id\": \"demo-media-2\"\n"
    "    },\n"
    "    {\n      \"original_url\": \"http://s/_workflow/j/old-demo-media/old.indd\",\n"
    "      \"filename\": \"old-demo-media\",\n      \"version\": 3,\n      \"id\": \"old-demo-media\"\n    },\n"
    "    {\n      \"original_url\": \"http://s/_workflow/j/x/x.indd\",\n"
    "      \"filename\": \"demo-media-2\",\n      \"version\": 4,\n      \"id\": \"ex-demo-media-x\"\n    },\n"
    "    {\n      \"original_url\": \"http://s/_workflow/j/s/s.indd\",\n"
    "      \"filename\": \"s.indd\",\n      \"version\": 5,\n      \"id\": \"a\\/b\"\n    }\n"
    "  ]\n}\n";

// This list sits in an object under "media", whereas the earlier one is a bare array, so entries
// must be found at either depth. The version serves as the entry's fingerprint: each entry has its
// own number, and the number returned tells which entry was chosen.
TEST(WorkflowAnswerTest, TheKeyFindsTheEntryWhoseIdItIsAsAWholeValue) {
  struct Case {
    const char* key;
    std::optional<std::string> version;  // of the entry found; none: no entry
  };
  // The key is compared with the decoded id, which is why a/b matches the id written as a\/b. The
  // last key holds quotes and a colon and occurs in the text literally, yet it is not the value of
  // an id and must find nothing.
  const Case cases[] = {
      {"demo-media", "1"},       // prefix of a later id, part of a later file name and URL
      {"demo-media-2", "2"},     // also the whole file name of a later entry: the id wins
      {"old-demo-media", "3"},   // ends like the first id; also its own file name
      {"ex-demo-media-x", "4"},  // holds the first id
      {"a/b", "5"},              // written with an escaped slash
      {"media", std::nullopt},   // part of every id, a whole value of none
      {"demo", std::nullopt},
      {"old.indd", std::nullopt},  // only the end of a URL
      {"\"id\": \"demo-media", std::nullopt},
  };
  // A case without a version stands for no entry at all, so the same optional yields both
  // expectations.
  for (const Case& c : cases) {
    const auto answer = ReadWorkflowAnswer(kLookalikeList, c.key);
    EXPECT_EQ(answer.entryFound, c.version.has_value()) << c.key;
    EXPECT_EQ(answer.version, c.version) << c.key;
  }
  // The version alone would not show that the other members come from the same entry, so URL and
  // name are checked too for the id whose text occurs most widely.
  EXPECT_EQ(ReadWorkflowAnswer(kLookalikeList, "demo-media").highURL,
            "http://s/_workflow/j/demo-media/demo-media.indd");
  EXPECT_EQ(ReadWorkflowAnswer(kLookalikeList, "demo-media").name, WideString("demo-media.indd"));
}

// The version is put between quotes in the stamp's JSON. Taken with its own quotes, "3" would give
// "Version":""3"" and end the string early. Such a version is left out, but the entry still counts
// as found, so its other members remain usable.
TEST(WorkflowAnswerTest, AVersionThatWouldBreakTheStampIsNotTaken) {
  const auto quoted = ReadWorkflowAnswer("{\"original_url\": \"u\", \"version\": \"3\", \"id\": \"k\"}", "k");
  EXPECT_TRUE(quoted.entryFound);
  EXPECT_FALSE(quoted.version);
  // Nothing stands between the colon and the comma. That has to read as no version, not as an
  // empty one.
  const auto empty = ReadWorkflowAnswer("{\"original_url\": \"u\", \"version\": , \"id\": \"k\"}", "k");
  EXPECT_FALSE(empty.version);
}

TEST(WebHeaderTest, ReadsTimeSizeAndLocationOnlyAtLineStarts) {
  const std::string headers =
      "HTTP/1.1 301 Moved Permanently\r\nX-Location: http://evil/\r\nContent-Location: /c\r\n"
      "Location: /new\r\nX-Last-Modified: Mon, 01 Jan 2001 00:00:00 GMT\r\n"
      "Last-Modified: Wed, 04 Mar 2026 05:06:07 GMT\r\nContent-Length: 2048\r\n\r\n";
  // The value is returned as sent, still relative. Resolving it against the current URL is a
  // separate step.
  EXPECT_EQ(WebHeaderReader::FindLocation(headers), "/new");
  const auto found = WebHeaderReader::ReadWebHeaders(headers);
  ASSERT_TRUE(found.modificationTime);
  EXPECT_EQ(found.modificationTime->GetTime(), kMarchTicks);
  EXPECT_EQ(found.size, 2048u);
}

// One header block with the results of both readers. An empty location means there is no redirect
// to follow, and an empty size differs from a size of 0.
struct HeaderCase {
  const char* name;
  const char* headers;
  std::optional<std::string> location;
  bool timeFound;
  std::optional<uint64> size;
};

// Header names match in the three spellings shown. A value needs content and a line end: a blank
// location gives none, and neither does /x at the end of a cut-off block. A length of -5 or one
// beyond 64 bits is dropped rather than wrapped or clamped.
TEST(WebHeaderTest, NameVariantsAndUnusableValues) {
  const HeaderCase cases[] = {
      {"lower case", "HTTP/2 302\r\nlocation: b\r\nlast-modified: Wed, 04 Mar 2026 05:06:07 GMT\r\ncontent-length: 7\r\n\r\n",
       "b", true, 7},
      {"second spelling", "HTTP/1.1 200 OK\r\nLast-modified: Wed, 04 Mar 2026 05:06:07 GMT\r\nContent-length: 7\r\n\r\n",
       std::nullopt, true, 7},
      {"empty location", "HTTP/1.1 302 Found\r\nLocation: \r\n\r\n", std::nullopt, false, std::nullopt},
      {"no line end", "HTTP/1.1 302 Found\r\nLocation: /x", std::nullopt, false, std::nullopt},
      {"nonsense", "HTTP/1.1 200 OK\r\nLast-Modified: Tue, 99 Foo 0000\r\nContent-Length: -5\r\n\r\n", std::nullopt,
       false, std::nullopt},
      {"size beyond 64 bits", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n", std::nullopt,
       false, std::nullopt},
      {"neither", "HTTP/1.1 200 OK\r\nServer: x\r\n\r\n", std::nullopt, false, std::nullopt},
  };
  // Both readers get the same block, so a case also shows that a value meant for one does not
  // disturb the other.
  for (const HeaderCase& c : cases) {
    EXPECT_EQ(WebHeaderReader::FindLocation(c.headers), c.location) << c.name;
    const auto found = WebHeaderReader::ReadWebHeaders(c.headers);
    EXPECT_EQ(found.modificationTime.has_value(), c.timeFound) << c.name;
    EXPECT_EQ(found.size, c.size) << c.name;
  }
}

// These texts are compared whole because other code reads them back by position: a changed blank
// or field order would make existing stamps differ from new ones.
TEST(StateStampsTest, LayoutsOfTheThreeKinds) {
  EXPECT_EQ(StateStamps::AssetStamp(true, IDTime(kMarchTicks), "2048", "http://s/t.jpg", "tif").GetSystemString(),
            "http korvex high 134170743670000000 2048 {\"Data\":{\"LowURL\":\"http://s/t.jpg\",\"HighExt\":\"tif\"}}");
  // Empty values keep their places. Time and size are written as 0 and the JSON members as empty
  // strings, so the number of fields stays the same.
  EXPECT_EQ(StateStamps::AssetStamp(false, IDTime(0), "0", "", "").GetSystemString(),
            "http korvex low 0 0 {\"Data\":{\"LowURL\":\"\",\"HighExt\":\"\"}}");
  // The name goes in as UTF-16 and must appear in the stamp as UTF-8, here the bytes c3 a9.
  EXPECT_EQ(StateStamps::WorkflowStamp("3", WideString(std::u16string(u"plan \u00e9.indd")), "http://s/o")
                .GetSystemString(),
            "http korvex wf 3 {\"Data\":{\"Version\":\"3\",\"Name\":\"plan \xc3\xa9.indd\",\"HighURL\":\"http://s/o\"}}");
  // A web stamp has no JSON part and takes its size as a number, where an asset stamp takes it as
  // text.
  EXPECT_EQ(StateStamps::WebStamp(IDTime(kMayTicks), 7).GetSystemString(), "http web 134225176890000000 7");
}

}  // namespace
