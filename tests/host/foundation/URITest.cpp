// The host URI: parsing into five components, text form, validity, equality.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "URI.h"

namespace {

using Parts = std::optional<std::u16string>;

// Checks how a URI is split into five components, put together again, judged valid and compared.
// An optional text keeps an absent component apart from one that is present but empty, a
// difference that affects both the text form and equality. The table test parses whole texts, and
// the later tests set components singly, where combinations can arise that parsing would never
// produce. Splitting and validity are separate matters: an invalid text still yields its
// components.
struct ParseCase {
  const char* name;
  std::u16string text;
  Parts scheme, authority, path, query, fragment;
  bool valid;
};

class URIParseTest : public ::testing::TestWithParam<ParseCase> {};

// An absent component reads as empty text, just like an empty one, so only HasComponent can tell
// them apart.
void ExpectComponent(const URI& uri, int32 component, const Parts& expected) {
  EXPECT_EQ(uri.HasComponent(component), expected.has_value()) << "component " << component;
  EXPECT_EQ(uri.GetComponent(component), WideString(expected.value_or(u""))) << "component " << component;
}

TEST_P(URIParseTest, SplitsIntoComponentsAndReadsBack) {
  const ParseCase& testCase = GetParam();
  URI uri;
  // The return value reports validity only; the checks below expect the components even when it is
  // false.
  EXPECT_EQ(uri.SetURI(WideString(testCase.text)), testCase.valid);
  EXPECT_EQ(uri.IsValid(), testCase.valid);
  ExpectComponent(uri, URI::kScheme, testCase.scheme);
  ExpectComponent(uri, URI::kAuthority, testCase.authority);
  ExpectComponent(uri, URI::kPath, testCase.path);
  ExpectComponent(uri, URI::kQuery, testCase.query);
  ExpectComponent(uri, URI::kFragment, testCase.fragment);
  EXPECT_EQ(uri.GetURI(), WideString(testCase.text)) << "the text form is the parsed text";
  // Parsing the text form again must give an equal URI, for invalid texts as well.
  EXPECT_EQ(URI(uri.GetURI()), uri);
}

const std::nullopt_t none = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Cases, URIParseTest,
    ::testing::Values(
        ParseCase{"Full", u"https://user@h.example:8443/a/b?x=1&y=2#top", u"https", u"user@h.example:8443", u"/a/b",
                  u"x=1&y=2", u"top", true},
        ParseCase{"NoPath", u"http://h", u"http", u"h", none, none, none, true},
        ParseCase{"EmptyQueryAndFragment", u"http://h/?#", u"http", u"h", u"/", u"", u"", true},
        ParseCase{"EmptyAuthority", u"file:///tmp/x", u"file", u"", u"/tmp/x", none, none, true},
        ParseCase{"NoAuthority", u"mailto:someone@example.com", u"mailto", none, u"someone@example.com", none, none,
                  true},
        ParseCase{"QuestionMarkInFragment", u"http://h/p#a?b", u"http", u"h", u"/p", none, u"a?b", true},
        ParseCase{"IPv6Host", u"http://[::1]:8080/", u"http", u"[::1]:8080", u"/", none, none, true},
        ParseCase{"NonASCIIPath", u"http://h/\u00E4", u"http", u"h", u"/\u00E4", none, none, true},
        ParseCase{"RelativeReference", u"/a/b?c", none, none, u"/a/b", u"c", none, false},
        ParseCase{"ColonAfterSlashIsNoScheme", u"a/b:c", none, none, u"a/b:c", none, none, false},
        ParseCase{"SchemeStartsWithDigit", u"1http://h/", u"1http", u"h", u"/", none, none, false},
        ParseCase{"BadPort", u"http://h:80x/", u"http", u"h:80x", u"/", none, none, false},
        ParseCase{"BlankInPath", u"http://h/a b", u"http", u"h", u"/a b", none, none, false},
        ParseCase{"NextLineInPath", u"http://h/a\u0085b", u"http", u"h", u"/a\u0085b", none, none, false},
        ParseCase{"NoBreakSpaceInQuery", u"http://h/p?a\u00A0b", u"http", u"h", u"/p", u"a\u00A0b", none, false},
        ParseCase{"ZeroWidthSpaceInHost", u"http://h\u200Bx/", u"http", u"h\u200Bx", u"/", none, none, false},
        ParseCase{"DirectionOverrideInPath", u"http://h/\u202Egnp.exe", u"http", u"h", u"/\u202Egnp.exe", none, none,
                  false},
        ParseCase{"IdeographicSpaceInFragment", u"http://h/p#a\u3000b", u"http", u"h", u"/p", none, u"a\u3000b", false},
        ParseCase{"ByteOrderMarkFirst", u"http://h/\uFEFFp", u"http", u"h", u"/\uFEFFp", none, none, false},
        ParseCase{"LetterAfterTheC1Range", u"http://h/\u00A1", u"http", u"h", u"/\u00A1", none, none, true},
        ParseCase{"Empty", u"", none, none, none, none, none, false}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// Changes one component at a time on the same object, so each step builds on what the earlier ones
// left, and validity is judged afresh from the current set.
TEST(URITest, ComponentsSetOneByOne) {
  URI uri;
  uri.SetComponent(URI::kScheme, WideString("https"));
  uri.SetComponent(URI::kAuthority, WideString("h"));
  uri.SetComponent(URI::kPath, WideString("/p"));
  uri.SetComponent(URI::kQuery, WideString("q"));
  EXPECT_TRUE(uri.IsValid());
  EXPECT_EQ(uri.GetURI(), WideString("https://h/p?q"));

  uri.SetComponent(URI::kPath, WideString("p"));
  EXPECT_FALSE(uri.IsValid()) << "a path after an authority must begin with /";
  // An empty text removes the path, whereas an empty query counts as present.
  uri.SetComponent(URI::kPath, WideString());
  EXPECT_FALSE(uri.HasComponent(URI::kPath)) << "an empty path is no path";
  uri.SetComponent(URI::kQuery, WideString("a#b"));
  EXPECT_FALSE(uri.IsValid()) << "a # in the query would end it";
  uri.ClearComponent(URI::kQuery);
  // Clearing the query removes the only offence; a scheme and an authority without a path are
  // enough.
  EXPECT_TRUE(uri.IsValid());
  EXPECT_EQ(uri.GetURI(), WideString("https://h"));
}

TEST(URITest, PathWithoutAuthorityMayNotBeginWithTwoSlashes) {
  URI uri;
  uri.SetComponent(URI::kScheme, WideString("x"));
  // "x:" followed by "//p" would read back as the authority "p" with no path.
  uri.SetComponent(URI::kPath, WideString("//p"));
  EXPECT_FALSE(uri.IsValid());
}

TEST(URITest, OutOfRangeComponentsAreNeverPresent) {
  URI uri(WideString("http://h/"));
  // -1 and 5 lie just outside the five components. Setting them must be ignored, which the
  // unchanged text at the end confirms.
  for (int32 component : {-1, 5, 100}) {
    uri.SetComponent(component, WideString("x"));
    EXPECT_FALSE(uri.HasComponent(component));
    EXPECT_EQ(uri.GetComponent(component), WideString());
  }
  EXPECT_EQ(uri.GetURI(), WideString("http://h/"));
}

TEST(URITest, EqualityComparesPresenceAndText) {
  EXPECT_EQ(URI(WideString("http://h/p")), URI(WideString("http://h/p")));
  EXPECT_NE(URI(WideString("http://h/p")), URI(WideString("http://h/p?"))) << "an empty query is still a query";
  // Upper and lower case are not treated alike, not even in the scheme.
  EXPECT_NE(URI(WideString("http://h/p")), URI(WideString("HTTP://h/p"))) << "texts compare exactly";
  // Both have the path "/p", but the first has no authority and the second an empty one.
  EXPECT_NE(URI(WideString("x:/p")), URI(WideString("x:///p")));
}

TEST(URITest, SetURIReplacesEverything) {
  URI uri(WideString("http://h/p?q#f"));
  // The new text has no authority, query or fragment, so any part left over from the old one would
  // show.
  uri.SetURI(std::string("mailto:x"));
  EXPECT_FALSE(uri.HasComponent(URI::kAuthority));
  EXPECT_FALSE(uri.HasComponent(URI::kQuery));
  EXPECT_FALSE(uri.HasComponent(URI::kFragment));
  EXPECT_EQ(uri.GetURI(), WideString("mailto:x"));
}

}  // namespace
