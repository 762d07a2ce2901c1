// vchost frame and spread: frames and spreads made from the shell and kept
// in the document, their usage errors, and where info and links say the
// document's items and links are.
#include "VchostDocumentTest.h"

namespace {

// Drives the frame, spread, import, links and info commands on a document and compares what a
// command says it made with what a later command reads back. Run and RunJson leave the outcome of
// the latest command in last_, so a test must look at the exit code or output before it starts the
// next one. Layout() runs spread again without --add, so its answer comes from the saved document
// and not from the command that changed it.
class VchostLayoutTest : public VchostDocumentTest {
 protected:
  nlohmann::json Layout() {
    nlohmann::json report = RunJson({"spread", document_});
    // A function that returns a value cannot use ASSERT_, which leaves by a plain return. After a
    // failure here the caller goes on with whatever the report holds.
    EXPECT_EQ(last_.exitCode, 0) << last_.standardError;
    return report["layout"];
  }
};

TEST_F(VchostLayoutTest, FramesAndSpreadsMadeFromTheShellAreSavedInTheDocument) {
  // The document starts with one spread, so 2 is where the new spread stands and not how many this
  // run added.
  nlohmann::json added = RunJson({"spread", document_, "--add"});
  ASSERT_EQ(last_.exitCode, 0) << last_.standardError;
  EXPECT_EQ(added["added"], 2);
  nlohmann::json graphic = RunJson({"frame", document_, "--graphic", "10,20,100,50"});
  ASSERT_EQ(last_.exitCode, 0) << last_.standardError;
  // The frame hangs over the page's left and bottom edges. Its centre is x = -40 + 200/2 = 60 and
  // y = 700 + 150/2 = 775, inside the 612 by 792 page, and that puts it on page 1.
  nlohmann::json text = RunJson({"frame", document_, "--text", "-40,700,200,150", "--spread", "2", "--story", "Caption"});
  ASSERT_EQ(last_.exitCode, 0) << last_.standardError;

  EXPECT_EQ(graphic["frame"]["kind"], "graphic frame");
  EXPECT_EQ(graphic["frame"]["bounds"], nlohmann::json::array({10, 20, 100, 50}));
  // No --spread was given, so the frame goes to spread 1. A braced list of string-first pairs
  // becomes a JSON object here.
  EXPECT_EQ(graphic["frame"]["place"], (nlohmann::json{{"spread", 1}, {"page", 1}, {"layer", "Layer 1"}}));
  EXPECT_EQ(text["frame"]["kind"], "text frame");
  EXPECT_EQ(text["frame"]["text"], "Caption");
  EXPECT_EQ(text["frame"]["place"]["spread"], 2);
  EXPECT_EQ(text["frame"]["place"]["page"], 1) << "its centre lies on the page";

  const nlohmann::json layout = Layout();
  // The sizes are asserted before any element is read, because indexing a const JSON array past
  // its end is undefined behaviour.
  ASSERT_EQ(layout["spreads"].size(), 2u);
  ASSERT_EQ(layout["spreads"][0]["items"].size(), 1u);
  EXPECT_EQ(layout["spreads"][0]["items"][0]["uid"], graphic["frame"]["uid"]);
  ASSERT_EQ(layout["spreads"][1]["items"].size(), 1u);
  EXPECT_EQ(layout["spreads"][1]["items"][0]["story"], text["frame"]["story"]);
  EXPECT_EQ(layout["spreads"][1]["pages"][0]["bounds"], nlohmann::json::array({0, 0, 612, 792}));

  Run({"spread", document_});
  EXPECT_NE(last_.standardOutput.find("graphic frame " + graphic["frame"]["uid"].dump() +
                                      " at 10,20 100x50, empty, spread 1, page 1, layer \"Layer 1\""),
            std::string::npos)
      << last_.standardOutput;
  EXPECT_NE(last_.standardOutput.find("\"Caption\", spread 2, page 1"), std::string::npos) << last_.standardOutput;
}

TEST_F(VchostLayoutTest, UsageErrorsChangeNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    const char* message;
  };
  // Each message is only a part of the expected error. The number rows differ in kind: inf and nan
  // are refused as malformed bounds, while 1e300 is a finite number refused for its size. 1e308 +
  // 1e308 overflows a double to infinity, and this must still be reported as beyond the
  // pasteboard.
  const Case cases[] = {
      {"no kind", {"frame", "DOC", "0,0,10,10"}, "--graphic or --text"},
      {"both kinds", {"frame", "DOC", "--graphic", "--text", "0,0,10,10"}, "one of --graphic and --text"},
      {"no bounds", {"frame", "DOC", "--graphic"}, "bounds X,Y,W,H"},
      {"three numbers", {"frame", "DOC", "--graphic", "0,0,10"}, "X,Y,W,H"},
      {"five numbers", {"frame", "DOC", "--graphic", "0,0,10,10,5"}, "X,Y,W,H"},
      {"not a number", {"frame", "DOC", "--graphic", "0,zero,10,10"}, "X,Y,W,H"},
      {"an empty number", {"frame", "DOC", "--graphic", "0,,10,10"}, "X,Y,W,H"},
      {"no width", {"frame", "DOC", "--graphic", "0,0,0,10"}, "positive width"},
      {"negative height", {"frame", "DOC", "--graphic", "0,0,10,-1"}, "positive width"},
      {"infinite", {"frame", "DOC", "--graphic", "0,0,inf,10"}, "X,Y,W,H"},
      {"not a number", {"frame", "DOC", "--graphic", "nan,0,10,10"}, "X,Y,W,H"},
      {"beyond the pasteboard", {"frame", "DOC", "--graphic", "100000,0,10,10"}, "beyond the spread's pasteboard"},
      {"left of the pasteboard", {"frame", "DOC", "--graphic", "-100000,0,10,10"}, "beyond the spread's pasteboard"},
      {"wider than the pasteboard", {"frame", "DOC", "--graphic", "0,0,1e300,10"}, "beyond the spread's pasteboard"},
      {"a sum that is not finite", {"frame", "DOC", "--graphic", "1e308,0,1e308,10"}, "beyond the spread's pasteboard"},
      {"two bounds", {"frame", "DOC", "--graphic", "0,0,10,10", "5,5,5,5"}, "one X,Y,W,H"},
      {"a story for a graphic frame", {"frame", "DOC", "--graphic", "0,0,10,10", "--story", "x"}, "with --text only"},
      {"spread 0", {"frame", "DOC", "--graphic", "0,0,10,10", "--spread", "0"}, "spreads 1 to 1"},
      {"a spread beyond", {"frame", "DOC", "--graphic", "0,0,10,10", "--spread", "2"}, "spreads 1 to 1"},
      {"a spread that is no number", {"frame", "DOC", "--graphic", "0,0,10,10", "--spread", "one"}, "spreads 1 to 1"},
      {"spread without value", {"frame", "DOC", "--graphic", "0,0,10,10", "--spread"}, "--spread needs a value"},
      {"spread with a word", {"spread", "DOC", "more"}, "optionally --add"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases are const, so the word DOC is replaced by the real path in a copy.
    std::vector<std::string> arguments = c.arguments;
    for (std::string& word : arguments) {
      if (word == "DOC") word = document_;
    }
    Run(arguments);
    EXPECT_EQ(last_.exitCode, 2) << last_.standardError;
    EXPECT_NE(last_.standardError.find(c.message), std::string::npos) << last_.standardError;
  }
  // One reading after the loop covers all the cases: a frame or spread left behind by one of them
  // would show here, though not which case made it.
  const nlohmann::json layout = Layout();
  ASSERT_EQ(layout["spreads"].size(), 1u);
  EXPECT_TRUE(layout["spreads"][0]["items"].empty());
}

// These commands are well formed and fail only on opening the document, hence exit code 1 and not
// the 2 of a usage error.
TEST_F(VchostLayoutTest, FramesOfAMissingDocumentFail) {
  Run({"frame", (home_.path() / "none.vcdoc").string(), "--graphic", "0,0,10,10"});
  EXPECT_EQ(last_.exitCode, 1);
  Run({"spread", (home_.path() / "none.vcdoc").string(), "--add"});
  EXPECT_EQ(last_.exitCode, 1);
}

TEST_F(VchostLayoutTest, InfoAndLinksTellWhereEachLinkIsPlaced) {
  // The file holds just three letters, so the format PNG expected below cannot come from real
  // picture data.
  const std::string photo = "vctest://" + home_.folder().writeFile("photo.png", "png").string();
  ASSERT_EQ(Run({"import", document_, photo}).exitCode, 0) << last_.standardError;
  nlohmann::json links = RunJson({"links", document_});
  ASSERT_EQ(links["links"].size(), 1u);
  EXPECT_EQ(links["links"][0]["placed"], (nlohmann::json{{"spread", 1}, {"page", 1}, {"layer", "Layer 1"}}));
  nlohmann::json info = RunJson({"info", document_});
  ASSERT_EQ(last_.exitCode, 0) << last_.standardError;
  EXPECT_EQ(info["format_version"], 3);
  ASSERT_EQ(info["links"].size(), 1u);
  EXPECT_EQ(info["links"][0]["format"], "PNG");
  EXPECT_EQ(info["links"][0]["placements"][0]["place"]["page"], 1);
  // The layout item and the links command must give the same link number, since that number is
  // what joins the two reports.
  EXPECT_EQ(info["layout"]["spreads"][0]["items"][0]["link"], links["links"][0]["link"]);
  Run({"info", document_});
  EXPECT_NE(last_.standardOutput.find("link " + links["links"][0]["link"].dump() + ": spread 1, page 1, layer \"Layer 1\""),
            std::string::npos)
      << last_.standardOutput;
}

}  // namespace
