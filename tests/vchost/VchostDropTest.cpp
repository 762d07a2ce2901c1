// vchost drop: a drag from another application onto a document's layout
// view, one host session per command, with web content from a real nginx
// (HTML linking is on without a properties file): what it prints and what it
// leaves in the saved document.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "HostFixture.h"
#include "SandboxedHome.h"
#include "VchostRun.h"
#include "vctest/NginxServer.h"

namespace {

// Drags web addresses onto a document through the vchost command line and checks the exit code,
// the printed text or JSON, and the links found in the saved file. SetUp puts two pictures on the
// web server and creates a document without links. Commands pass through Run, which keeps its
// result in last_; RunJson, Frame and LinkCount are built on it and so replace that result. A test
// must therefore look at last_ before it calls another helper. LinkCount opens the file again with
// a command of its own, so it sees only what an earlier command saved.
class VchostDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nginx_.writeDocument("pictures/cat.png", "PNG bytes of a cat");
    nginx_.writeDocument("pictures/dog.png", "PNG bytes of a dog");
    document_ = (home_.path() / "drop.vcdoc").string();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // document that was never created.
    ASSERT_EQ(Run({"new", document_}).exitCode, 0) << last_.standardError;
  }
  // The result is both returned and kept, so an assertion can compare the returned exit code and
  // still stream last_.standardError into its failure message.
  vctest::VchostResult Run(const std::vector<std::string>& arguments) {
    last_ = vctest::RunVchost(arguments, home_.path().string());
    return last_;
  }
  // The exit code is left to the caller, because a refused drop exits with 1 and still prints a
  // report. Parsing with exceptions off turns output that is not JSON into a discarded value, for
  // which is_object() is false.
  nlohmann::json RunJson(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "--json");
    Run(arguments);
    return nlohmann::json::parse(last_.standardOutput, nullptr, false);
  }
  std::string Picture(const std::string& name) const { return nginx_.url() + "/pictures/" + name; }
  // A frame made with vchost frame; its UID.
  UID Frame(std::vector<std::string> arguments) {
    // RunJson later puts --json in front of these two, so {"--graphic", "100,100,200,150"} runs as
    // --json frame DOCUMENT --graphic 100,100,200,150.
    arguments.insert(arguments.begin(), {"frame", document_});
    const nlohmann::json report = RunJson(arguments);
    EXPECT_EQ(last_.exitCode, 0) << last_.standardError;
    // ASSERT macros cannot be used in a function that returns a value, so a failure comes back as
    // kInvalidUID and the caller must assert on it before using the UID.
    return report.is_object() && report.contains("frame") ? report["frame"]["uid"].get<UID>() : kInvalidUID;
  }
  // A result of 0 can also mean that the output was no JSON object. The check of the exit code
  // keeps a failed links command from passing as a document without links.
  std::size_t LinkCount() {
    const nlohmann::json links = RunJson({"links", document_});
    EXPECT_EQ(last_.exitCode, 0) << last_.standardError;
    return links.is_object() ? links["links"].size() : 0;
  }

  vctest::SandboxedHome home_;
  vctest::NginxServer nginx_;
  vctest::VchostResult last_;
  std::string document_;
};

TEST_F(VchostDropTest, ADropOnTheEmptyPageLoadsThePlaceGun) {
  EXPECT_EQ(Run({"drop", document_, Picture("cat.png"), "--at", "300,400"}).exitCode, 0) << last_.standardError;
  // This is a reference into last_, not a copy, so every check of it has to come before LinkCount,
  // which runs another command and replaces the text.
  const std::string& out = last_.standardOutput;
  EXPECT_NE(out.find("Dragged " + Picture("cat.png") + " as text onto spread 1 at 300,400"), std::string::npos) << out;
  EXPECT_NE(out.find("cursor: 426 of 0x16401 (load the place gun only)"), std::string::npos) << out;
  EXPECT_NE(out.find("mode 3 (load the place gun only) at 300,400"), std::string::npos) << out;
  EXPECT_NE(out.find("loaded into the place gun: page item "), std::string::npos) << out;
  EXPECT_EQ(LinkCount(), 1U) << "the document was saved";
}

TEST_F(VchostDropTest, ReportsAFrameAndATextSelectionAsJSON) {
  const UID graphic = Frame({"--graphic", "100,100,200,150"});
  const UID text = Frame({"--text", "100,400,300,100", "--story", "Hello world"});
  ASSERT_NE(graphic, kInvalidUID);
  ASSERT_NE(text, kInvalidUID);

  // The point 150,150 hits the graphic frame, so the drop goes into that frame (mode 1) and the
  // report names its UID twice: as the frame hit and as the item placed.
  nlohmann::json report = RunJson({"drop", document_, Picture("cat.png"), "--at", "150,150", "--flavor", "url"});
  ASSERT_EQ(last_.exitCode, 0) << last_.standardError;
  ASSERT_TRUE(report.is_object()) << last_.standardOutput;
  EXPECT_EQ(report["flavor"], "url");
  EXPECT_EQ(report["accepted"], true);
  EXPECT_EQ(report["cursor"]["id"], 417);
  ASSERT_EQ(report["drops"].size(), 1U);
  EXPECT_EQ(report["drops"][0]["mode"], 1);
  EXPECT_EQ(report["drops"][0]["frame"], graphic);
  ASSERT_EQ(report["placed"].size(), 1U);
  EXPECT_EQ(report["placed"][0]["kind"], "into frame");
  EXPECT_EQ(report["placed"][0]["item"], graphic);
  EXPECT_TRUE(report["error"].is_null());

  // The value after the colon is a position in the story: 5 is just behind "Hello" in "Hello
  // world", and the report must give the same 5 back.
  report = RunJson({"drop", document_, Picture("dog.png"), "--at", "200,450", "--select-text", std::to_string(text) + ":5"});
  ASSERT_EQ(last_.exitCode, 0) << last_.standardError;
  ASSERT_EQ(report["drops"].size(), 1U);
  EXPECT_EQ(report["drops"][0]["mode"], 2);
  ASSERT_EQ(report["placed"].size(), 1U);
  EXPECT_EQ(report["placed"][0]["kind"], "into text");
  EXPECT_EQ(report["placed"][0]["text_frame"], text);
  EXPECT_EQ(report["placed"][0]["position"], 5);
  // Each drop ran as its own command, so a count of 2 shows that the second one kept the link
  // saved by the first.
  EXPECT_EQ(LinkCount(), 2U);
}

// What the drop placed is what its command said, checked against the
// document: text put into the selected text is told as the text inserted.
TEST_F(VchostDropTest, TextDroppedIntoTheSelectionIsReportedAsTheTextInserted) {
  nginx_.writeDocument("notes/greeting.txt", "Hi there");
  const UID text = Frame({"--text", "100,400,300,100", "--story", "Hello world"});
  ASSERT_NE(text, kInvalidUID);
  // Frame, point and selection are the same as for the dog picture in the test above. Only the
  // content differs, and that turns "into text" into "text inserted".
  const nlohmann::json report =
      RunJson({"drop", document_, nginx_.url() + "/notes/greeting.txt", "--at", "200,450", "--select-text",
               std::to_string(text) + ":5"});
  ASSERT_EQ(last_.exitCode, 0) << last_.standardError << last_.standardOutput;
  ASSERT_EQ(report["placed"].size(), 1U) << report;
  EXPECT_EQ(report["placed"][0]["kind"], "text inserted");
  EXPECT_EQ(report["placed"][0]["text_frame"], text);
  EXPECT_EQ(report["placed"][0]["position"], 5);
  EXPECT_EQ(report["placed"][0]["text"], "Hi there");
}

TEST_F(VchostDropTest, InCopyLoadsThePlaceGunInsteadOfTheText) {
  const UID text = Frame({"--text", "100,400,300,100", "--story", "Hello world"});
  // The product option stands before the command word. The same point over a text frame gives mode
  // 2 without it and mode 3 with it; the selection here is a bare UID with no position.
  const nlohmann::json report = RunJson(
      {"--product", "incopy", "drop", document_, Picture("cat.png"), "--at", "200,450", "--select-text", std::to_string(text)});
  ASSERT_EQ(last_.exitCode, 0) << last_.standardError;
  ASSERT_EQ(report["drops"].size(), 1U);
  EXPECT_EQ(report["drops"][0]["mode"], 3);
  ASSERT_EQ(report["placed"].size(), 1U);
  EXPECT_EQ(report["placed"][0]["kind"], "loaded into the place gun");
}

TEST_F(VchostDropTest, ARefusedOrFailedDropExitsOne) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string error;
  };
  // These command lines are well formed, so they exit with 1 and not with the 2 of a usage error.
  // The first two are refused as drags, while the others fail on the drop point, the content, the
  // spread or the selection. All share one document, so the count after the loop covers every
  // case.
  const std::vector<Case> cases{
      {"plain words", {"drop", document_, "a caption, not an address"}, "the layout view refuses the drag"},
      {"a file of the system as text", {"drop", document_, "/tmp/photo.png"}, "the layout view refuses the drag"},
      {"beyond every spread", {"drop", document_, Picture("cat.png"), "--at", "9000,9000"}, "the drop was not taken"},
      {"content the server does not have", {"drop", document_, nginx_.url() + "/pictures/missing.png"}, "missing.png"},
      {"a spread the document lacks", {"drop", document_, Picture("cat.png"), "--spread", "2"}, "has no spread 2"},
      {"a text frame the document lacks", {"drop", document_, Picture("cat.png"), "--select-text", "9999"},
       "cannot select text in 9999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.arguments).exitCode, 1) << last_.standardOutput;
    EXPECT_NE(last_.standardError.find("vchost: drop: "), std::string::npos) << last_.standardError;
    EXPECT_NE(last_.standardError.find(c.error), std::string::npos) << last_.standardError;
  }
  EXPECT_EQ(LinkCount(), 0U);
}

// Text of several lines, dragged as text or as a URL: the first line is the
// link's URI, and a first line that is no http or https URI drops nothing.
TEST_F(VchostDropTest, TheFirstLineOfSeveralIsTheURIAndMustBeAnHTTPURI) {
  for (const char* flavor : {"text", "url"}) {
    SCOPED_TRACE(flavor);
    // The good picture address on the second line must not rescue the drop, since only the first
    // line counts.
    EXPECT_EQ(Run({"drop", document_, "a caption\r\n" + Picture("cat.png"), "--flavor", flavor}).exitCode, 1)
        << last_.standardOutput;
    EXPECT_NE(last_.standardError.find("vchost: drop: "), std::string::npos) << last_.standardError;
    EXPECT_EQ(last_.standardError.find('\r'), std::string::npos) << "the echoed text is one line";
    EXPECT_EQ(LinkCount(), 0U);
  }
  // Both flavors drop into the same document, so the expected count is 1 after "text" and 2 after
  // "url". The rows are links, which is why the same URI may appear twice.
  int links = 0;
  for (const char* flavor : {"text", "url"}) {
    SCOPED_TRACE(flavor);
    const nlohmann::json report =
        RunJson({"drop", document_, Picture("cat.png") + "\r\n" + Picture("dog.png"), "--flavor", flavor});
    ASSERT_EQ(last_.exitCode, 0) << last_.standardError;
    ASSERT_EQ(report["drops"].size(), 1U) << report.dump();
    EXPECT_EQ(report["drops"][0]["uri"], Picture("cat.png"));
    ++links;
    const nlohmann::json listed = RunJson({"links", document_});
    ASSERT_EQ(listed["links"].size(), static_cast<std::size_t>(links)) << listed.dump();
    for (const nlohmann::json& link : listed["links"]) {
      EXPECT_EQ(link["uri"], Picture("cat.png")) << link.dump();
      EXPECT_EQ(link["status"], "normal") << link.dump();
    }
  }
}

TEST_F(VchostDropTest, BadUsageChangesNothing) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const std::string cat = Picture("cat.png");
  // Each entry breaks one rule of the command line, such as a missing or second URI, a point with
  // one number, spread 0, or an option without its value. The message must name the rule that was
  // broken.
  const std::vector<Case> cases{
      {{"drop", document_}, "drop takes the document file and one URI"},
      {{"drop", document_, cat, cat}, "drop takes the document file and one URI"},
      {{"drop", document_, cat, "--flavor", "html"}, "--flavor takes text or url"},
      {{"drop", document_, cat, "--at", "300"}, "--at takes X,Y"},
      {{"drop", document_, cat, "--at", "x,1"}, "--at takes X,Y"},
      {{"drop", document_, cat, "--spread", "0"}, "--spread takes a spread number"},
      {{"drop", document_, cat, "--select-text", "7:5,2"}, "--select-text takes FRAME"},
      {{"drop", document_, cat, "--select-text", "frame"}, "--select-text takes FRAME"},
      {{"drop", document_, cat, "--at"}, "--at needs a value"},
      {{"drop", document_, cat, "--zoom", "2"}, "unknown option --zoom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(Run(c.arguments).exitCode, 2);
    EXPECT_NE(last_.standardError.find(c.error), std::string::npos) << last_.standardError;
  }
  EXPECT_EQ(LinkCount(), 0U);
}

// HTML linking off: a web URI is refused as text and as a URL.
TEST_F(VchostDropTest, WithoutHTMLLinkingAWebLinkIsRefused) {
  const std::filesystem::path properties = home_.path() / ".local/share/VarnelConnector/VCKorvex.properties";
  std::filesystem::create_directories(properties.parent_path());
  // The temporary stream is closed at the end of this statement, so the whole setting is on disk
  // before the next command starts. Commands run later in the same home find it there.
  std::ofstream(properties) << "vc.html_linking=0\n";
  for (const char* flavor : {"text", "url"}) {
    SCOPED_TRACE(flavor);
    const nlohmann::json report = RunJson({"drop", document_, Picture("cat.png"), "--flavor", flavor});
    EXPECT_EQ(last_.exitCode, 1);
    ASSERT_TRUE(report.is_object()) << last_.standardOutput;
    EXPECT_EQ(report["accepted"], false);
    EXPECT_EQ(report["error"], "the layout view refuses the drag");
    // A refused drag never gets as far as a drop, so the list stays empty although the report
    // itself is complete.
    EXPECT_TRUE(report["drops"].empty());
  }
}

}  // namespace
