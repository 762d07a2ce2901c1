// vchost preflight on documents whose links are in each state that stands
// between a document and print, and on documents it cannot read.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "PreflightDocument.h"
#include "vctest/TempFolder.h"

namespace {

// Builds documents with known link states directly through the fixture, then runs vchost preflight
// on the saved file and compares its lines, JSON and exit status. DocumentWith supplies three
// links without problems and lets the caller add a fourth, so whatever is reported belongs to that
// one link. The document must be saved and the session ended before vchost opens the file. The
// exit statuses checked are 0 for ready, 3 for problems found, 1 for a document that cannot be
// read and 2 for wrong usage.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

class VchostPreflightTest : public PreflightDocumentTest {
 protected:
  // A document with a ready high-resolution asset and a ready web link, both
  // cached, and a local file placed on its page, plus what `addCase` places;
  // its path. `addCase` returns the UID of the link it made.
  std::string DocumentWith(const std::function<UID()>& addCase, UID& caseLink) {
    // BeginDocument must come first and SaveAndQuit last, with the case's link made in between
    // while the document is open. The result has four links: asset, web link, local file and the
    // case's own.
    BeginDocument();
    const Placed high = PlaceAsset("H1", "high.tif", false);
    // Without cached content this link would be reported as having lost its cached file, adding a
    // problem to every case.
    PutInCache(high.resource, "original of H1");
    const Placed web = Place("https://www.example.test/logo.png", "http web 133000000000000000 5");
    PutInCache(web.resource, "logo bytes");
    PlaceLocalFile("local.png", "local picture");
    // The UID is handed back through the reference because the expected output names the link by
    // its number, which is not known before it is placed.
    caseLink = addCase();
    return SaveAndQuit("preflight");
  }
};

TEST_F(VchostPreflightTest, OneLinePerProblemAndTheVerdictLast) {
  struct Case {
    const char* what;
    // Places the case's link to asset `id` (another for each case: they share the home's cache).
    std::function<UID(const std::string&)> add;
    std::string problem;  // after "link N ": empty for a ready document
    const char* status;   // the link's status in vchost links
  };
  const std::vector<Case> cases{
      {"ready",
       [this](const std::string& id) {
         // Placing and caching are separate steps, so a case can leave one out or change the
         // resource between or after them.
         const Placed placed = PlaceAsset(id, "case.tif", false);
         PutInCache(placed.resource, "original of " + id);
         return placed.link;
       },
       "", "normal"},
      {"low resolution",
       [this](const std::string& id) {
         // Placed as case.tif, the link is reported as case.jpg, since the low-resolution
         // rendition goes by another extension.
         const Placed placed = PlaceAsset(id, "case.tif", true);
         PutInCache(placed.resource, "rendition of " + id);
         return placed.link;
       },
       "\"case.jpg\": at the low-resolution rendition", "normal"},
      {"missing",
       [this](const std::string& id) {
         // The last argument sets the stored state: 1 comes out as missing, and 4 in the refused
         // case as inaccessible. The content is cached all the same, so that the state is the only
         // problem.
         const Placed placed = PlaceAsset(id, "case.tif", false, 1);
         PutInCache(placed.resource, "original of " + id);
         return placed.link;
       },
       "\"case.tif\": missing", "missing"},
      {"out of date",
       [this](const std::string& id) {
         const Placed placed = PlaceAsset(id, "case.tif", false);
         PutInCache(placed.resource, "original of " + id);
         // The change comes after the caching, so the link has its file and is merely out of date.
         ChangeResource(placed.resource);
         return placed.link;
       },
       "\"case.tif\": out of date", "out of date"},
      {"refused",
       [this](const std::string& id) {
         const Placed placed = PlaceAsset(id, "case.tif", false, 4);
         PutInCache(placed.resource, "original of " + id);
         return placed.link;
       },
       "\"case.tif\": refused by the service", "inaccessible"},
      {"cached file removed",
       [this](const std::string& id) { return PlaceAsset(id, "case.tif", false).link; },
       "\"case.tif\": its cached file is gone", "normal"},
      // Stored as available and current, but nothing can read its content.
      {"no handler", [this](const std::string& id) { return Place("ftp://files.example.test/" + id + "/case.png", "ftp 1").link; },
       "\"case.png\": no link-resource provider serves its URI", "no handler"},
  };
  int number = 0;
  for (const Case& testCase : cases) {
    UID link = kInvalidUID;
    // The ids run from C1 to C7. With a shared id, the file cached by an earlier case could hide
    // the loss that "cached file removed" expects.
    const std::string id = "C" + std::to_string(++number);
    // `link` is filled during this call, so the expected lines can only be built after it.
    const std::string path = DocumentWith([&] { return testCase.add(id); }, link);
    const vctest::VchostResult result = Run({"preflight", path});
    std::vector<std::string> expected;
    if (testCase.problem.empty()) {
      expected.push_back("Ready for output: 4 link(s), no problems.");
    } else {
      // The missing case, for example, expects: link N "case.tif": missing, followed by the
      // verdict with 1 problem in 4 links.
      expected.push_back("link " + std::to_string(link) + " " + testCase.problem);
      expected.push_back("Not ready for output: 1 problem(s) in 4 link(s).");
    }
    EXPECT_EQ(Lines(result.standardOutput), expected) << testCase.what << "\n" << result.standardError;
    EXPECT_EQ(result.exitCode, testCase.problem.empty() ? 0 : 3) << testCase.what << "\n" << result.standardError;
    // Problems are the command's result and not errors, so they belong on standard output and this
    // stream stays empty.
    EXPECT_EQ(result.standardError, "") << testCase.what;
    // The link's status says the same.
    const vctest::VchostResult links = Run({"--json", "links", path});
    const nlohmann::json rows = nlohmann::json::parse(links.standardOutput, nullptr, false);
    ASSERT_TRUE(rows.contains("links")) << testCase.what << "\n" << links.standardOutput << links.standardError;
    // This stays null if no row has the link's UID, and null equals none of the expected texts, so
    // a lost row fails the test.
    nlohmann::json status;
    for (const nlohmann::json& row : rows["links"]) {
      if (row["link"] == link) status = row["status"];
    }
    // The two commands differ on purpose in two cases: a low-resolution link and one whose cached
    // file is gone are "normal" in links, yet both keep a document from being ready.
    EXPECT_EQ(status, testCase.status) << testCase.what;
  }
}

TEST_F(VchostPreflightTest, JSONNamesEachProblem) {
  UID link = kInvalidUID;
  UID resource = kInvalidUID;
  const std::string path = DocumentWith(
      [&] {
        // The link is at low resolution and nothing is cached for it, so a single link yields two
        // problems.
        const Placed placed = PlaceAsset("C1", "case.tif", true);
        resource = placed.resource;
        return placed.link;
      },
      link);
  const vctest::VchostResult result = Run({"preflight", path, "--json"});
  EXPECT_EQ(result.exitCode, 3) << result.standardError;
  const nlohmann::json report = nlohmann::json::parse(result.standardOutput, nullptr, false);
  ASSERT_TRUE(report.is_object()) << result.standardOutput;
  EXPECT_EQ(report["document"], path);
  EXPECT_EQ(report["ready"], false);
  // No --check was given, so the report says that it rests on the stored states.
  EXPECT_EQ(report["checked"], false);
  EXPECT_EQ(report["links"], 4);
  // The verdict counts problems and not links: both of these belong to the same link.
  EXPECT_EQ(report["verdict"], "Not ready for output: 2 problem(s) in 4 link(s).");
  // Comparing the whole array also fixes the order, with the resolution before the cached file,
  // and rules out additional members. The order of keys within an object does not matter.
  EXPECT_EQ(report["problems"],
            nlohmann::json::parse("[{\"link\": " + std::to_string(link) + ", \"resource\": " + std::to_string(resource) +
                                  ", \"name\": \"case.jpg\", \"problem\": \"low-resolution\", \"text\": \"at the "
                                  "low-resolution rendition\"}, {\"link\": " +
                                  std::to_string(link) + ", \"resource\": " + std::to_string(resource) +
                                  ", \"name\": \"case.jpg\", \"problem\": \"cache-file-gone\", \"text\": \"its cached "
                                  "file is gone\"}]"));
}

TEST_F(VchostPreflightTest, APreflightThatCannotReadTheDocumentFails) {
  vctest::TempFolder files("preflight");
  // The file exists but holds no document, which takes another path to failure than the absent
  // none.vcdoc; both must end with status 1.
  const std::string damaged = files.writeFile("damaged.vcdoc", "VCDB but nothing a document holds").string();
  for (const std::string& path : {files.child("none.vcdoc"), damaged}) {
    const vctest::VchostResult result = Run({"preflight", path});
    EXPECT_EQ(result.exitCode, 1) << path;
    // A caller that reads only standard output must not find a verdict on a document that was
    // never read.
    EXPECT_EQ(result.standardOutput, "") << path;
    EXPECT_EQ(result.standardError.rfind("vchost: preflight: ", 0), 0u) << result.standardError;
  }
  EXPECT_EQ(vctest::TempFolder::readFile(damaged), "VCDB but nothing a document holds") << "never changed";
  // No document, two documents and an unknown option. The damaged file serves as the argument
  // here, so status 2 instead of 1 shows that usage is judged before the document is read.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"preflight"}, {"preflight", damaged, damaged}, {"preflight", damaged, "--now"}}) {
    const vctest::VchostResult result = Run(arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments.back() << ": " << result.standardError;
  }
}

}  // namespace
