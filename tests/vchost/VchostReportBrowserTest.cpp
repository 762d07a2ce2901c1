// vchost report: the page it writes, opened in a real headless browser with
// no network, shows a row per link with the right states, its pictures, no
// script errors, and sorts by a column; and the report refuses what it
// cannot do without touching anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "PreflightDocument.h"
#include "vctest/HeadlessBrowser.h"
#include "vctest/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A 2x2 PNG and a 1x1 GIF, valid pictures.
const std::string kPNG(
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02\x08\x02\x00\x00"
    "\x00\xFD\xD4\x9A\x73\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9C\x63\xF8\xCF\xC0\xC0\x00\xC2\x20\xE2\x3F\x00\x1A\xF3"
    "\x03\xFD\x42\x27\x4B\xB0\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82",
    74);
// The length is passed because the bytes contain zeros: built from the literal alone, the string
// would end at the first zero.
const std::string kGIF(
    "\x47\x49\x46\x38\x39\x61\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00\x21\xF9\x04\x01\x00\x00\x00\x00\x2C"
    "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
    43);
const std::string kSVG =
    "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
    "<rect width=\"8\" height=\"8\" fill=\"teal\"/></svg>\n";

// Turns the five entities back into characters, with &amp; last so that nothing is decoded twice:
// "&amp;lt;" ends as "&lt;", where &amp; first would have made it "<".
std::string Unescape(std::string text) {
  for (const auto& [entity, character] : std::vector<std::pair<std::string, std::string>>{
           {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}}) {
    // The search goes on one past the character just put in, so a decoded "&" is not read again as
    // the start of an entity: "&amp;amp;" becomes "&amp;" and stays so.
    for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
      text.replace(at, entity.size(), character);
  }
  return text;
}

// What a row of the dumped table says.
struct Row {
  UID link = kInvalidUID;
  std::string classes;
  std::string status;  // the link status cell's text
  std::string state;   // the resource state cell's text
  std::string korvex;  // the Korvex cell's status number
  std::string name;    // the name cell's sort value
  std::string page;    // the page cell's sort value
  bool picture = false;
};

// Takes the text from the first `open` to the first `close` after it. If either is absent the
// result is empty, so a missing cell and an empty one look the same to the caller.
std::string Between(const std::string& text, const std::string& open, const std::string& close) {
  const std::size_t start = text.find(open);
  if (start == std::string::npos) return {};
  const std::size_t end = text.find(close, start + open.size());
  return end == std::string::npos ? std::string() : text.substr(start + open.size(), end - start - open.size());
}

// Reads the rows by searching for fixed markup, not by parsing HTML, so the strings here must
// follow the report's attribute order and class names. A page without a table body gives no rows,
// which the caller's size check catches.
std::vector<Row> RowsOf(const std::string& dom) {
  std::vector<Row> rows;
  // Keeps to the table body so that a heading row cannot be counted as a link.
  const std::string body = Between(dom, "<tbody>", "</tbody>");
  for (std::size_t at = body.find("<tr class=\""); at != std::string::npos; at = body.find("<tr class=\"", at + 1)) {
    const std::string html = body.substr(at, body.find("</tr>", at) - at);
    Row row;
    row.classes = Between(html, "<tr class=\"", "\"");
    // The leading "0" keeps std::stoul from throwing when the attribute is absent: "" is read as 0
    // and "12" as "012", which is still 12 in base ten.
    row.link = static_cast<UID>(std::stoul("0" + Between(html, "data-link=\"", "\"")));
    row.status = Between(html, "<td class=\"status\">", "</td>");
    row.state = Between(html, "<td class=\"state\">", "</td>");
    row.korvex = Between(html, "data-korvex-status=\"", "\"");
    row.name = Unescape(Between(html, "<td class=\"name\" data-value=\"", "\""));
    row.page = Between(html, "<td class=\"page number\" data-value=\"", "\"");
    // Says only that the row has a picture element; whether the pictures decode is checked through
    // the page's own data-pictures-shown count.
    row.picture = html.find("<img class=\"picture\"") != std::string::npos;
    rows.push_back(row);
  }
  return rows;
}

std::vector<UID> LinksOf(const std::vector<Row>& rows) {
  std::vector<UID> links;
  for (const Row& row : rows) links.push_back(row.link);
  return links;
}

// Moves on by one character after a match, so overlapping matches count too: "aa" is found twice
// in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// MakeDocument builds one document and the list of what its rows must say; the tests then run
// vchost on that document and compare.
class VchostReportTest : public PreflightDocumentTest {
 protected:
  // What one row must say. `size` is not compared with a cell but gives the order expected after
  // sorting by size, and `page` comes last so that an entry built without it keeps "0".
  struct Expected {
    const char* what;
    UID link = kInvalidUID;
    uint64 size = 0;
    std::string classes;
    std::string status;
    std::string state;
    std::string korvex;
    bool picture = false;
    std::string page = "0";
  };

  // A document with a link in each state the report shows, and their files
  // in the cache as far as they were fetched; what each row must say.
  std::string MakeDocument(std::vector<Expected>& expected) {
    BeginDocument();
    // Call this in the order of placing: the test compares rows and expectations by index, and
    // expects the table in the document's order.
    auto add = [&](const char* what, const Placed& placed, uint64 size, std::string classes, std::string status,
                   std::string state, std::string korvex, bool picture) {
      expected.push_back({what, placed.link, size, std::move(classes), std::move(status), std::move(state),
                          std::move(korvex), picture});
    };
    const Placed high = PlaceAsset("H1", "hero.tif", false, 0, 5000);
    // The cached bytes are a PNG although the name ends in .tif, so the picture expected here
    // cannot depend on the extension.
    PutInCache(high.resource, kPNG);
    add("high resolution, its original a PNG", high, 5000, "link", "normal", "available", "2108", true);
    const Placed low = PlaceAsset("L1", "draft.tif", true, 0, 300);
    PutInCache(low.resource, kGIF);
    add("low resolution, its rendition a GIF", low, 300, "link low-resolution", "normal", "available", "2104", true);
    const Placed web = Place("https://www.example.test/badge.svg", "http web 133000000000000000 800", 0, 800);
    PutInCache(web.resource, kSVG);
    add("web link, an SVG", web, 800, "link", "normal", "available", "2112", true);
    // Nothing is put in the cache here, yet cache-file-gone is not among the expected classes; the
    // available web link below, also not cached, does expect it.
    const Placed missing = PlaceAsset("M1", "gone.tif", false, 1, 100);
    add("missing, never cached", missing, 100, "link missing", "missing", "missing", "2112", false);
    const Placed changed = PlaceAsset("D1", "changed.tif", false, 0, 2000);
    PutInCache(changed.resource, std::string("II*\0 a TIFF no browser shows", 29));
    // Changed after it was placed and cached, which gives the mixed row: the link is out of date
    // while its resource is still available.
    ChangeResource(changed.resource);
    add("modified, a TIFF", changed, 2000, "link modified", "out of date", "available", "2108", false);
    const Placed refused = PlaceAsset("R1", "locked.tif", false, 4, 50);
    // Only the rendition is cached, so the row expects both cache-file-gone and a picture. This is
    // the fourth and last picture of the document.
    PutRenditionInCache(refused.resource, kPNG);
    add("refused, its rendition cached earlier", refused, 50, "link refused cache-file-gone", "inaccessible",
        "inaccessible", "2100", true);
    // The name starts with a quote and a bracket, which would close an attribute if written raw,
    // and the tags after them would then become elements. Its literal "&amp;" also shows whether
    // an ampersand is escaped exactly once.
    const Placed hostile =
        Place("https://www.example.test/x/\"><script>alert(1)<b>bold'&amp;.png", "http web 133000000000000000 9000", 0, 9000);
    add("web link with markup in its name, not cached", hostile, 9000, "link cache-file-gone", "normal", "available",
        "2112", false);
    // A valid PNG again, but a row for a local file expects no picture, so the total stays at
    // four.
    const Placed local = PlaceLocalFile("local.png", kPNG);
    add("a local file on the first page", local, kPNG.size(), "link", "normal", "available", "2112", false);
    // Changes the entry that was just added, so it has to come before any further add.
    expected.back().page = "1";
    // Gives the resource the size the expectation uses, 74 bytes, which puts it between the links
    // of 100 and 50 when sorted by size.
    SetSize(local.resource, kPNG.size());
    return SaveAndQuit("report");
  }

  // Empty when no browser is installed, which lets the test skip instead of fail.
  std::optional<vctest::HeadlessBrowser> Browser() {
    const std::optional<fs::path> program = vctest::HeadlessBrowser::find();
    if (!program) return std::nullopt;
    return vctest::HeadlessBrowser(*program);
  }
};

// Opens the page as written, then sorted by size, then by name, and last a copy with a foreign
// script in it. The rows of the first opening serve as the reference for the sort by name.
TEST_F(VchostReportTest, TheBrowserShowsEveryLinkWithItsStatesAndSorts) {
  const std::optional<vctest::HeadlessBrowser> browser = Browser();
  if (!browser) GTEST_SKIP() << "/usr/bin/chromium-headless-shell is not installed (Debian package chromium-headless-shell)";
  std::vector<Expected> expected;
  const std::string document = MakeDocument(expected);
  // The blank in the file name makes the path one that has to be quoted or escaped on its way to
  // the browser.
  const fs::path page = home().path() / "out" / "links report.html";
  // The report does not create missing folders, so the target's folder has to be there first.
  fs::create_directories(page.parent_path());
  const vctest::VchostResult result = Run({"report", document, "--html", page.string()});
  ASSERT_EQ(result.exitCode, 0) << result.standardError;
  EXPECT_NE(result.standardOutput.find("8 link(s), 4 with a picture."), std::string::npos) << result.standardOutput;
  EXPECT_NE(result.standardOutput.find("Not ready for output:"), std::string::npos) << result.standardOutput;

  const vctest::HeadlessBrowser::Page opened = browser->open(page);
  EXPECT_TRUE(opened.console.empty()) << "script errors, refused or failed loads:\n" << opened.log;
  EXPECT_NE(opened.dom.find("id=\"script-status\" data-state=\"ready\""), std::string::npos) << opened.dom;
  // The first number is how many pictures the page has, the second how many of them the browser
  // could show.
  EXPECT_NE(opened.dom.find("data-pictures=\"4\" data-pictures-shown=\"4\""), std::string::npos)
      << "every picture decodes";
  EXPECT_EQ(Count(opened.dom, "<script"), 1u) << "the name's markup stayed text";
  EXPECT_EQ(opened.dom.find("<b>"), std::string::npos) << "the name's markup stayed text";
  EXPECT_NE(opened.dom.find("class=\"verdict not-ready\""), std::string::npos);

  const std::vector<Row> rows = RowsOf(opened.dom);
  // Has to stop the test on a mismatch, since the loop and rows[6] below index both lists without
  // a check.
  ASSERT_EQ(rows.size(), expected.size()) << opened.dom;
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const Row& row = rows[index];
    const Expected& want = expected[index];
    EXPECT_EQ(row.link, want.link) << want.what << ": in the document's order";
    EXPECT_EQ(row.classes, want.classes) << want.what;
    EXPECT_EQ(row.status, want.status) << want.what;
    EXPECT_EQ(row.state, want.state) << want.what;
    EXPECT_EQ(row.korvex, want.korvex) << want.what;
    EXPECT_EQ(row.picture, want.picture) << want.what;
    EXPECT_EQ(row.page, want.page) << want.what;
  }
  // Index 6 is the link with markup in its name. The name is what follows the last slash of its
  // URI, and its "&amp;" stands in the page as "&amp;amp;", which Unescape turns back once.
  EXPECT_EQ(rows[6].name, "\"><script>alert(1)<b>bold'&amp;.png")
      << "the name reads as it is: " << rows.back().name;

  // Sorted on opening, by the same code a click on a heading runs.
  std::vector<Expected> bySize = expected;
  // The sizes all differ, so ties play no part: 9000, 5000, 2000, 800, 300, 100, 74, 50, which
  // puts the link with markup first and the refused one last.
  std::stable_sort(bySize.begin(), bySize.end(), [](const Expected& a, const Expected& b) { return a.size > b.size; });
  std::vector<UID> sizeOrder;
  for (const Expected& want : bySize) sizeOrder.push_back(want.link);
  // The fragment chooses the column and the direction; without a direction, as in "#sort=name"
  // below, the order is ascending.
  const vctest::HeadlessBrowser::Page sizes = browser->open(page, "#sort=size:desc");
  EXPECT_TRUE(sizes.console.empty()) << sizes.log;
  EXPECT_EQ(LinksOf(RowsOf(sizes.dom)), sizeOrder);
  EXPECT_NE(sizes.dom.find("data-sorted=\"size:desc\""), std::string::npos);
  EXPECT_NE(sizes.dom.find("<th data-key=\"size\" data-type=\"number\" aria-sort=\"descending\">"), std::string::npos);

  std::vector<Row> byName = rows;
  auto lower = [](std::string text) {
    // The parameter is an unsigned char because std::tolower is undefined for the negative values
    // a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
  };
  // The names come from the first opening, so this checks the order alone, and that upper and
  // lower case are treated alike.
  std::stable_sort(byName.begin(), byName.end(), [&](const Row& a, const Row& b) { return lower(a.name) < lower(b.name); });
  const vctest::HeadlessBrowser::Page names = browser->open(page, "#sort=name");
  EXPECT_EQ(LinksOf(RowsOf(names.dom)), LinksOf(byName));
  EXPECT_NE(LinksOf(byName), LinksOf(rows)) << "the names are not already in order, so the sort shows";

  // The policy allows the page's own script by its hash and no other: a
  // script that got into a copy of the page does not run, while the page's
  // own still does.
  std::string tampered = vctest::TempFolder::readFile(page);
  const std::size_t bodyEnd = tampered.rfind("</body>");
  ASSERT_NE(bodyEnd, std::string::npos);
  tampered.insert(bodyEnd, "<script>document.body.setAttribute('data-injected', 'ran');</script>\n");
  const fs::path copy = home().path() / "out" / "tampered.html";
  vctest::TempFolder::writeFileAtomically(copy, tampered);
  // The console is not checked for this copy, since the browser reports a script it refuses there.
  const vctest::HeadlessBrowser::Page injected = browser->open(copy);
  EXPECT_EQ(injected.dom.find("data-injected=\"ran\""), std::string::npos) << "the injected script ran";
  // Without this the check above would also pass on a copy that failed to load or ran no script at
  // all.
  EXPECT_NE(injected.dom.find("id=\"script-status\" data-state=\"ready\""), std::string::npos) << injected.dom;
}

// Exit code 2 stands for a wrong command line and 1 for a report that could not be made. After the
// refusals that name an existing file, that file is read again to show that its content stayed.
TEST_F(VchostReportTest, ARefusedReportLeavesTheTargetAlone) {
  std::vector<Expected> expected;
  const std::string document = MakeDocument(expected);
  // A folder of its own, so that at the end anything but kept.html in it must come from vchost.
  vctest::TempFolder files("report");
  const std::string kept = files.writeFile("kept.html", "an earlier report").string();
  const vctest::VchostResult usage = Run({"report", document});
  EXPECT_EQ(usage.exitCode, 2) << usage.standardError;
  EXPECT_EQ(Run({"report", document, "--html"}).exitCode, 2);
  EXPECT_EQ(Run({"report", document, "--html", kept, "--html", kept}).exitCode, 2);
  EXPECT_EQ(vctest::TempFolder::readFile(kept), "an earlier report");
  const std::string before = vctest::TempFolder::readFile(document);
  // The path goes through "/./", so it differs as text from the document's path and only a
  // comparison of the files themselves can notice that they are the same.
  const vctest::VchostResult itself =
      Run({"report", document, "--html", (fs::path(document).parent_path() / "." / fs::path(document).filename()).string()});
  EXPECT_EQ(itself.exitCode, 2);
  EXPECT_NE(itself.standardError.find("that is the document itself"), std::string::npos) << itself.standardError;
  EXPECT_EQ(vctest::TempFolder::readFile(document), before);

  const vctest::VchostResult noDocument = Run({"report", files.child("none.vcdoc"), "--html", kept});
  EXPECT_EQ(noDocument.exitCode, 1);
  EXPECT_EQ(noDocument.standardError.rfind("vchost: report: ", 0), 0u) << noDocument.standardError;
  // The target existed and was writable, so this shows that a document that cannot be opened is
  // noticed before the target is replaced.
  EXPECT_EQ(vctest::TempFolder::readFile(kept), "an earlier report");

  const vctest::VchostResult noFolder = Run({"report", document, "--html", files.child("no folder/report.html")});
  EXPECT_EQ(noFolder.exitCode, 1);
  EXPECT_NE(noFolder.standardError.find("report.html: not written: No such file or directory"), std::string::npos)
      << noFolder.standardError;

  const vctest::VchostResult written = Run({"report", document, "--html", kept});
  ASSERT_EQ(written.exitCode, 0) << written.standardError;
  const std::string html = vctest::TempFolder::readFile(kept);
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  // The searched text has no closing quote, so it also matches rows with further classes, such as
  // "link missing".
  EXPECT_EQ(Count(html, "<tr class=\"link"), expected.size());
  std::size_t leftovers = 0;
  for (const auto& entry : fs::directory_iterator(files.path())) leftovers += entry.path().filename() != "kept.html";
  EXPECT_EQ(leftovers, 0u) << "no temporary file stays beside the report";
}

}  // namespace
