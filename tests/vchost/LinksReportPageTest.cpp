// The links report page and its pieces, without a host: escaping of outside
// text, pictures recognised by their bytes, rows marked by their problems.
#include <gtest/gtest.h>
#include <sodium.h>

#include <string>
#include <vector>

#include "HTMLText.h"
#include "ILinkResource.h"
#include "ILinkUtils.h"
#include "LinksReportPage.h"
#include "PictureData.h"
#include "ReportText.h"

namespace {

using vchost_app::CacheFact;
using vchost_app::LinkFacts;
using vchost_app::LinkKind;
using namespace std::string_literals;

// Builds report pages from made-up link facts and checks them by searching the HTML as plain text,
// next to direct tests of the pieces: escaping, picture types, data URIs, sizes and times. The
// page tests start from a link without problems, change some of its facts and look for the
// matching markup. This helper counts matches that do not overlap, since it goes on after the end
// of each one; the part it looks for must not be empty, or the search would never move on.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// The baseline without any problem: on the page its row has the plain class "link". A test changes
// single facts, so a further class in the row comes from that change. The resource id is kept
// apart from the link id, 105 for link 5.
LinkFacts ReadyAsset(UID link) {
  LinkFacts facts;
  facts.link = link;
  facts.resource = link + 100;
  facts.name = "photo.tif";
  facts.uri = "https://dam.test/v4/media/A1/photo.tif";
  facts.kind = LinkKind::kAsset;
  facts.resolution = 2;
  facts.resourceState = ILinkResource::kAvailable;
  facts.linkStatus = ILinkUtils::kLinkNormal;
  facts.cache = CacheFact::kCached;
  facts.page = 1;
  facts.korvex = {true, 2108, "High Resolution", "Placed as the original"};
  return facts;
}

// The opening tag of the row of link `link`.
std::string RowTag(const std::string& page, UID link) {
  // The closing quote belongs to the marker, so link 1 is not taken for link 10. From the
  // attribute the search goes back to the nearest "<tr" and forward to the first ">". A link
  // without a row gives an empty string.
  const std::size_t marker = page.find("data-link=\"" + std::to_string(link) + "\"");
  if (marker == std::string::npos) return {};
  const std::size_t start = page.rfind("<tr", marker);
  return page.substr(start, page.find('>', marker) - start + 1);
}

// Text that already looks escaped is escaped again, so a reader sees it as it was written. Tab,
// line feed and carriage return stay; the other control characters tried here become U+FFFD, which
// is EF BF BD in UTF-8. A cut sequence gives one replacement for each of its bytes, so the two
// bytes E6 97 give two.
TEST(HTMLTextTest, EscapesMarkupAndKeepsTheRest) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  // The string with a nul needs its length, 7, because a plain literal would end at the nul. The
  // split before "end" in its expected text keeps the "e" from being read as part of the hex
  // escape.
  for (const Case& testCase : std::vector<Case>{
           {"photo.jpg", "photo.jpg"},
           {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
           {"a & b", "a &amp; b"},
           {"&amp; stays text", "&amp;amp; stays text"},
           {"\"double\" 'single'", "&quot;double&quot; &#39;single&#39;"},
           {"caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x93\xB7", "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x93\xB7"},
           {"tab\tline\nend\r", "tab\tline\nend\r"},
           {"bell\x07 escape\x1B del\x7F", "bell\xEF\xBF\xBD escape\xEF\xBF\xBD del\xEF\xBF\xBD"},
           {std::string("nul\0end", 7), "nul\xEF\xBF\xBD" "end"},
           // Each byte that is no part of a valid sequence, a cut one's too.
           {"bad \xFF byte, cut \xE6\x97", "bad \xEF\xBF\xBD byte, cut \xEF\xBF\xBD\xEF\xBF\xBD"},
       }) {
    EXPECT_EQ(vchost_app::EscapeHTML(testCase.text), testCase.escaped) << testCase.text;
  }
}

// A RIFF file counts as a picture only with WEBP after the four size bytes, so a sound with the
// same start is refused. For SVG, a byte order mark, blanks, the XML declaration and a comment may
// come first, but then the element must be named exactly svg; a mention later in the text is not
// enough.
TEST(PictureDataTest, RecognisesPicturesByTheirBytesOnly) {
  struct Case {
    std::string bytes;
    std::string type;
  };
  // The s suffix keeps the zero bytes inside the samples. Without it the string would end at the
  // first one and the test would see a shorter sample.
  for (const Case& testCase : std::vector<Case>{
           {"\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, "image/png"},
           {"\xFF\xD8\xFF\xE0\0\x10JFIF"s, "image/jpeg"},
           {"GIF89a\x01\0\x01\0"s, "image/gif"},
           {"GIF87a\x01\0\x01\0"s, "image/gif"},
           {"RIFF\x24\0\0\0WEBPVP8 "s, "image/webp"},
           {"<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "image/svg+xml"},
           {"\xEF\xBB\xBF  <?xml version=\"1.0\"?>\n<!-- drawn -->\n<svg\nwidth=\"4\"></svg>", "image/svg+xml"},
           {"<svg>", "image/svg+xml"},
           {"\x89PNG\r\n", ""},            // cut short
           {"GIF88a", ""},                 // no such version
           {"RIFF\x24\0\0\0WAVEfmt "s, ""},  // a sound
           {"RIFFWEBP", ""},               // too short to be one
           {"<svgx>", ""},                 // another element
           {"<html><body>not a picture</body></html>", ""},
           {"text that mentions <svg> later", ""},
           {"%!PS-Adobe-3.0 EPSF-3.0", ""},
           {"II*\0"s, ""},                  // TIFF: no browser shows it
           {"", ""},
       }) {
    EXPECT_EQ(vchost_app::PictureMediaType(testCase.bytes), testCase.type) << testCase.bytes;
  }
  // 8 bytes are two groups of three and a rest of two, which gives 12 characters with one "=" at
  // the end.
  EXPECT_EQ(vchost_app::DataURI("image/png", "\x89PNG\r\n\x1A\n"), "data:image/png;base64,iVBORw0KGgo=");
  EXPECT_EQ(vchost_app::DataURI("image/gif", ""), "data:image/gif;base64,");
}

TEST(ReportTextTest, SizesInBinaryUnits) {
  struct Case {
    uint64 bytes;
    const char* text;
  };
  // 1048575 is one byte less than a mebibyte. In KiB it would round to 1024.0, so the expected
  // text moves on to the next unit and says 1.0 MiB. Below 1024 the number is written whole,
  // without a decimal.
  for (const Case& testCase : std::vector<Case>{{0, "0 bytes"},
                                                {1023, "1023 bytes"},
                                                {1024, "1.0 KiB"},
                                                {1536, "1.5 KiB"},
                                                {1048575, "1.0 MiB"},
                                                {20 * 1048576ull, "20.0 MiB"},
                                                {5ull << 30, "5.0 GiB"}}) {
    EXPECT_EQ(vchost_app::SizeText(testCase.bytes), testCase.text) << testCase.bytes;
  }
  // Zero means that no time is known and must not be printed as a date.
  EXPECT_EQ(vchost_app::TimeText(0), "unknown");
  // 2024-05-04 08:00:00 UTC in IDTime ticks.
  EXPECT_EQ(vchost_app::TimeText((1714809600ull * 10'000'000ull) + 116'444'736'000'000'000ull), "2024-05-04 08:00:00 UTC");
}

TEST(LinksReportPageTest, OutsideTextNeverBecomesMarkup) {
  vchost_app::LinksReport report;
  report.documentName = "<b>plan</b>.vcdoc";
  report.documentPath = "/work/<b>plan</b>.vcdoc";
  // Each field tries to leave a different place in the page: the name a double-quoted attribute,
  // the address and the text a table cell, the tip a single-quoted attribute.
  LinkFacts hostile = ReadyAsset(5);
  hostile.name = "\"><img src=x onerror=alert(1)>.jpg";
  hostile.uri = "https://dam.test/v4/media/A1/</td><script>alert(2)</script>";
  hostile.korvex.text = "Low</td><script>alert(3)</script>";
  hostile.korvex.tip = "' onmouseover='alert(4)";
  hostile.resolution = 1;  // so that its name also shows in a problem line at the top
  report.rows.push_back({hostile, "", "not in the cache"});
  const std::string page = vchost_app::LinksReportPage(report);

  EXPECT_EQ(Count(page, "<script"), 1u) << "only the page's own script";
  EXPECT_EQ(Count(page, "<img"), 0u) << "no picture was given";
  // Each of these strings holds a markup character that escaping changes, so finding one means
  // that some place on the page wrote its text raw.
  for (const char* raw : {"<b>plan", "<img src=x", "alert(2)</script>", "' onmouseover='"}) {
    EXPECT_EQ(page.find(raw), std::string::npos) << raw;
  }
  EXPECT_EQ(Count(page, "&quot;&gt;&lt;img src=x onerror=alert(1)&gt;.jpg"), 3u)
      << "the name in its cell, its data-value and the problem line at the top";
  EXPECT_NE(page.find("&lt;/td&gt;&lt;script&gt;alert(2)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(page.find("title=\"&#39; onmouseover=&#39;alert(4)\""), std::string::npos);
  EXPECT_NE(page.find("<title>Links of &lt;b&gt;plan&lt;/b&gt;.vcdoc</title>"), std::string::npos);
}

// Each case changes a ready link and names the class its row must then have. A missing resource
// and a resource id that is no longer valid give the same class; the last case has two problems
// and gets a class for each.
TEST(LinksReportPageTest, ProblemLinksStandOutAndTheVerdictComesFirst) {
  struct Case {
    const char* what;
    void (*change)(LinkFacts&);
    const char* rowClass;
  };
  const std::vector<Case> cases{
      {"ready", [](LinkFacts&) {}, "link"},
      {"missing", [](LinkFacts& f) { f.resourceState = ILinkResource::kMissing; }, "link missing"},
      {"resource gone", [](LinkFacts& f) { f.resource = kInvalidUID; }, "link missing"},
      {"modified", [](LinkFacts& f) { f.linkStatus = ILinkUtils::kLinkOutOfDate; }, "link modified"},
      {"refused", [](LinkFacts& f) { f.resourceState = ILinkResource::kInaccessible; }, "link refused"},
      {"low resolution and not cached",
       [](LinkFacts& f) {
         f.resolution = 1;
         f.cache = CacheFact::kGone;
       },
       "link low-resolution cache-file-gone"},
  };
  vchost_app::LinksReport report;
  UID link = 1;
  for (const Case& testCase : cases) {
    // Links are numbered from 1 in the order of the cases. The loop after the page is built counts
    // again from 1 to find each case's row.
    LinkFacts facts = ReadyAsset(link++);
    testCase.change(facts);
    report.rows.push_back({facts, "data:image/gif;base64,R0lGODlhAQABAAAAACw=", ""});
  }
  const std::string page = vchost_app::LinksReportPage(report);
  link = 1;
  for (const Case& testCase : cases) {
    EXPECT_EQ(RowTag(page, link), "<tr class=\"" + std::string(testCase.rowClass) + "\" data-link=\"" +
                                      std::to_string(link) + "\">")
        << testCase.what;
    ++link;
  }
  // Problems are counted, not links with problems: the ready link has none, the next four have one
  // each and the last has two, which makes 6 in 6 links.
  const std::size_t verdict = page.find("Not ready for output: 6 problem(s) in 6 link(s).");
  ASSERT_NE(verdict, std::string::npos);
  EXPECT_LT(verdict, page.find("<table"));
  EXPECT_NE(page.find("class=\"verdict not-ready\""), std::string::npos);
  EXPECT_EQ(Count(page, "<img class=\"picture\" alt=\"\" src=\"data:image/gif;base64,R0lGODlhAQABAAAAACw=\">"), 6u);
  // Everything is denied by default and pictures may come only from data: addresses, which is why
  // they are embedded in the page.
  EXPECT_NE(page.find("Content-Security-Policy\" content=\"default-src 'none'; img-src data:;"), std::string::npos);
}

// The policy allows the page's own script by the hash of its text and no
// other script: a script that got into the page some other way (text a
// server chose, left unescaped by a fault) would not run.
TEST(LinksReportPageTest, ThePolicyAllowsOnlyThePagesOwnScriptByItsHash) {
  vchost_app::LinksReport report;
  report.documentName = "plan.vcdoc";
  report.rows.push_back({ReadyAsset(1), "", ""});
  const std::string page = vchost_app::LinksReportPage(report);
  const std::size_t open = page.find("<script>");
  ASSERT_NE(open, std::string::npos);
  const std::size_t close = page.find("</script>", open);
  ASSERT_NE(close, std::string::npos);
  EXPECT_EQ(Count(page, "<script"), 1u);
  // The hash has to cover exactly the text between the tags, line breaks included, because a
  // browser hashes the same characters. The 8 is the length of "<script>".
  const std::string script = page.substr(open + 8, close - open - 8);
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(script.data()), script.size());
  // The length macro counts the closing nul, so the array can be turned into a string below. The
  // variant is standard base64 with padding, as used for hashes in a policy.
  char encoded[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(encoded, sizeof encoded, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);

  const std::string policyStart = "Content-Security-Policy\" content=\"";
  const std::size_t policyAt = page.find(policyStart);
  ASSERT_NE(policyAt, std::string::npos);
  // The policy reaches up to the next double quote. Its own single quotes must stand unescaped in
  // the attribute, since the comparison below looks for them as they are.
  const std::string policy =
      page.substr(policyAt + policyStart.size(), page.find('"', policyAt + policyStart.size()) - policyAt - policyStart.size());
  const std::size_t scriptSource = policy.find("script-src ");
  ASSERT_NE(scriptSource, std::string::npos) << policy;
  // Ends before the semicolon that closes the directive. If script-src came last there would be
  // none, and substr would take the rest of the policy.
  const std::string scriptSources = policy.substr(scriptSource, policy.find(';', scriptSource) - scriptSource);
  // Equality, not a search, so that any second script source next to the hash fails the test.
  EXPECT_EQ(scriptSources, "script-src 'sha256-" + std::string(encoded) + "'") << policy;
  EXPECT_EQ(scriptSources.find("unsafe"), std::string::npos) << policy;
}

}  // namespace
