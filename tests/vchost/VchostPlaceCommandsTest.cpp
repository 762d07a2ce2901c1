// vchost import, links, undo, redo and run, with the test link-resource
// provider (scheme "vctest": local files) so that no server is needed.
#include <sstream>

#include "VchostDocumentTest.h"

namespace {

// Checks vchost by running its commands and then reading the document back: a test imports, undoes
// or redoes through Run, RunJson or RunLines, and Links runs another command on the same document,
// so what it returns was saved and not only reported. Exit codes are the other half of the
// contract: 0 for success, 1 when a command fails at its work, 2 when its arguments are wrong. The
// document carries over between the runs of a test, so later link counts build on what earlier
// runs left. last_ describes the latest command, so it has to be read before the next one.
class VchostPlaceTest : public VchostDocumentTest {
 protected:
  // A "vctest" URI for a new file of `size` bytes.
  std::string Content(const std::string& name, std::size_t size) {
    // The file has exactly `size` bytes, so a test can compare the size vchost reports:
    // Content("photo.png", 1234) must come back as 1234.
    return "vctest://" + home_.folder().writeFile(name, std::string(size, 'c')).string();
  }
  // No test writes missing.png, so the fetch fails although the scheme itself has a provider.
  std::string Missing() const { return "vctest://" + (home_.path() / "missing.png").string(); }
  // Runs the lines as a vchost run from a file.
  vctest::VchostResult RunLines(const std::string& lines, std::vector<std::string> options = {}) {
    const std::string file = home_.folder().writeFile("commands.txt", lines).string();
    std::vector<std::string> arguments{"run", file};
    // Options go after the file name, as in "run commands.txt --keep-going".
    arguments.insert(arguments.end(), options.begin(), options.end());
    return Run(arguments);
  }
  nlohmann::json Links() {
    // An answer without "links" would yield null here, and null counts as empty. The exit code
    // check below keeps a failed command from passing for a document without links. It is an
    // EXPECT because ASSERT macros only work in functions that return void.
    nlohmann::json links = RunJson({"links", document_});
    EXPECT_EQ(last_.exitCode, 0) << last_.standardError;
    return links["links"];
  }
};

TEST_F(VchostPlaceTest, ImportReportsEachURIAndSavesWhatWasPlaced) {
  const std::string photo = Content("photo.png", 1234);
  nlohmann::json report = RunJson({"import", document_, photo, Missing()});
  // One failure decides the status even though the first URI was placed.
  EXPECT_EQ(last_.exitCode, 1) << "one URI failed";
  ASSERT_TRUE(report.is_object()) << last_.standardOutput;
  ASSERT_EQ(report["imports"].size(), 2u);
  const nlohmann::json& placed = report["imports"][0];
  EXPECT_EQ(placed["uri"], photo);
  EXPECT_EQ(placed["placed"], true);
  EXPECT_EQ(placed["file"], (home_.path() / "photo.png").string());
  EXPECT_EQ(placed["size"], 1234);
  const nlohmann::json& failed = report["imports"][1];
  EXPECT_EQ(failed["placed"], false);
  EXPECT_NE(failed["error"].get<std::string>().find("could not be fetched"), std::string::npos) << failed;

  nlohmann::json links = Links();
  // Two URIs went in and one row comes out: the failed one left no link behind.
  ASSERT_EQ(links.size(), 1u) << "saved, and read back by a new session";
  EXPECT_EQ(links[0]["link"], placed["link"]);
  EXPECT_EQ(links[0]["resource"], placed["resource"]);
  EXPECT_EQ(links[0]["page_item"], placed["page_item"]);
  EXPECT_EQ(links[0]["uri"], photo);
  EXPECT_EQ(links[0]["name"], "photo.png");
}

TEST_F(VchostPlaceTest, LinksRowsCarryEveryMemberWithItsType) {
  ASSERT_EQ(Run({"import", document_, Content("a.png", 5)}).exitCode, 0) << last_.standardError;
  nlohmann::json links = Links();
  ASSERT_EQ(links.size(), 1u);
  const nlohmann::json& row = links[0];
  // Only the types are checked here, as callers that parse the JSON depend on them whatever the
  // values are.
  for (const char* number : {"link", "resource", "page_item", "state", "size"}) {
    EXPECT_TRUE(row[number].is_number_integer()) << number << ": " << row;
  }
  for (const char* text : {"name", "long_name", "uri", "status", "state_name", "stamp"}) {
    EXPECT_TRUE(row[text].is_string()) << text << ": " << row;
  }
  EXPECT_TRUE(row.contains("modified")) << "null until the host learns the time";
  EXPECT_EQ(row["state_name"], "available");
}

// The plain table's columns line up under their headings whatever the
// length of a cell: a long name pushes the column after it along, in every
// row alike.
TEST_F(VchostPlaceTest, LinksTableStaysAlignedWhenACellIsLong) {
  // With ".png" this name has 64 characters against the 5 of "a.png", enough to shift the URI
  // column if rows were padded one by one.
  const std::string longName(60, 'n');
  ASSERT_EQ(Run({"import", document_, Content("a.png", 5), Content(longName + ".png", 5)}).exitCode, 0)
      << last_.standardError;
  ASSERT_EQ(Run({"links", document_}).exitCode, 0) << last_.standardError;
  std::vector<std::string> lines;
  std::istringstream text(last_.standardOutput);
  for (std::string line; std::getline(text, line);) {
    // Dropping the "placed: " lines leaves the heading and one row for each of the two links,
    // which is the count of 3 asserted below.
    if (line.find("placed: ") == std::string::npos) lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 3u) << last_.standardOutput;
  const std::string& header = lines[0];
  for (const char* column : {"RESOURCE", "PAGE ITEM", "STATUS", "SIZE", "KORVEX", "NAME", "URI"}) {
    // The heading's offset is where the cell must start in both rows: a blank just before it and a
    // character at it. The leftmost column cannot be in this list, since at - 1 would fall before
    // the line's start.
    const std::size_t at = header.find(column);
    ASSERT_NE(at, std::string::npos) << column;
    for (std::size_t row = 1; row < lines.size(); ++row) {
      ASSERT_GT(lines[row].size(), at) << lines[row];
      EXPECT_EQ(lines[row][at - 1], ' ') << column << " starts a cell in: " << lines[row];
      EXPECT_NE(lines[row][at], ' ') << column << " starts a cell in: " << lines[row];
    }
  }
  const std::size_t uri = header.find("URI");
  EXPECT_EQ(lines[1].substr(uri, 9), "vctest://") << lines[1];
  EXPECT_EQ(lines[2].substr(uri, 9), "vctest://") << lines[2];
}

TEST_F(VchostPlaceTest, RunSharesOneSessionSoUndoAndRedoReachTheHistory) {
  const std::string photo = Content("a.png", 5);
  // The script also covers the line syntax: a quoted argument, a trailing # comment and a blank
  // line must all be accepted.
  const vctest::VchostResult result = RunLines("import " + document_ + " '" + photo + "'  # place it\n"
                                               "\n"
                                               "undo " + document_ + "\n");
  ASSERT_EQ(result.exitCode, 0) << result.standardError;
  EXPECT_TRUE(Links().empty()) << "the undone placing was saved";

  // The first run left the document without links, so the single link found afterwards can only
  // come from the redo: one after import, none after undo, one again.
  ASSERT_EQ(RunLines("import " + document_ + " " + photo + "\nundo " + document_ + "\nredo " + document_ + "\n").exitCode, 0)
      << last_.standardError;
  EXPECT_EQ(Links().size(), 1u);
}

TEST_F(VchostPlaceTest, OneShotUndoHasNoHistory) {
  ASSERT_EQ(Run({"import", document_, Content("a.png", 5)}).exitCode, 0);
  // The import ran in a session that has ended, so this undo finds an empty history, fails with 1
  // and leaves the link in place.
  EXPECT_EQ(Run({"undo", document_}).exitCode, 1);
  EXPECT_NE(last_.standardError.find("vchost: undo: nothing to undo"), std::string::npos) << last_.standardError;
  EXPECT_EQ(Links().size(), 1u);
}

TEST_F(VchostPlaceTest, FirstFailingLineEndsTheRunUnlessKeepGoing) {
  const std::string photo = Content("a.png", 5);
  // The failing line comes first, so the number of links tells whether the second line ran.
  const std::string lines = "import " + document_ + " " + Missing() + "\nimport " + document_ + " " + photo + "\n";
  EXPECT_EQ(RunLines(lines).exitCode, 1);
  EXPECT_TRUE(Links().empty()) << "the run stopped at the failing line";
  // The second line succeeds here, yet the run must still report the earlier failure.
  EXPECT_EQ(RunLines(lines, {"--keep-going"}).exitCode, 1) << "the status of the first failure";
  EXPECT_EQ(Links().size(), 1u) << "--keep-going ran the second line";
}

TEST_F(VchostPlaceTest, UsageErrors) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  // The last case uses an option that run accepts, which shows that options are checked per
  // command.
  for (const Case& testCase : std::vector<Case>{
           {{"import", document_}, "import takes the document file and one or more URIs"},
           {{"links"}, "links takes one argument"},
           {{"run", "--bogus"}, "unknown option --bogus for run"},
           {{"import", document_, "--keep-going", "x"}, "unknown option --keep-going for import"},
       }) {
    EXPECT_EQ(Run(testCase.arguments).exitCode, 2) << testCase.message;
    EXPECT_NE(last_.standardError.find(testCase.message), std::string::npos) << last_.standardError;
  }
  // Three lines that a run must refuse: a run within a run, a quote left open, and --plugins ahead
  // of the command. They count as usage errors, so the status is 2 and not 1.
  for (const char* line : {"run x\n", "links 'open\n", "--plugins /tmp links x\n"}) {
    EXPECT_EQ(RunLines(line).exitCode, 2) << line;
    EXPECT_NE(last_.standardError.find("vchost: run: "), std::string::npos) << last_.standardError;
  }
}

}  // namespace
