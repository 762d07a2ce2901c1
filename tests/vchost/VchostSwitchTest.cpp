// vchost switch and the Korvex cells of vchost links, against the Korvex
// simulator: a document with asset links as the state checks leave them, its
// resolution cells clicked as a designer clicks them, and what was downloaded
// for it. Steps that build on each other run in one vchost session (run): the
// resolution a switch sets is the resource information's, which a later
// session reads again from the stamp the next state check writes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "HostFixture.h"
#include "IDataBase.h"
#include "IKorvexFacade.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceHandler.h"
#include "InterfacePtr.h"
#include "URI.h"
#include "UtilsBoss.h"
#include "WideString.h"
#include "VchostRun.h"
#include "korvex_sim/Simulator.h"

namespace {

// Checks switching linked assets between low and high resolution by running vchost as a user would
// and reading three things: exit codes, printed or JSON output, and the simulator's request
// journal. A test first calls Place, which builds and saves a document in an in-process session,
// closes that session and clears the journal. Commands then run against the saved file, one by one
// through Run and RunJson or together in one session through RunLines. Since the journal starts
// empty after Place, the requests counted later are those the commands made. The statuses below
// are the numbers vchost reports for a cell.
constexpr int kLowStatus = 2104;
constexpr int kHighStatus = 2108;
constexpr int kNothingStatus = 2112;

// Owns the simulator, one token pair and one document path for a test. Place can be called several
// times in a test: each call saves to the same path, so only the links returned by the latest call
// belong to the document on disk.
class VchostSwitchTest : public vctest::HostTest {
 protected:
  void SetUp() override {
    // Keeps libcurl loaded for the whole process: the model plug-in that the
    // in-process sessions load brings it, and LeakSanitizer trips over the
    // thread-local storage an unloaded libcurl leaves on the main thread.
    ASSERT_NE(curl_version_info(CURLVERSION_NOW), nullptr);
    // The base class is set up before the simulator starts and torn down before it stops, so the
    // simulator is there for as long as the host fixture is.
    HostTest::SetUp();
    std::string error;
    // An ASSERT in SetUp keeps the test body from running, so no test goes on without a service to
    // talk to.
    ASSERT_TRUE(simulator_.Start(korvex_sim::SimulatorOptions{}, &error)) << error;
    tokens_ = simulator_.IssueTokens();
    document_ = (home().path() / "switch.vcdoc").string();
  }
  void TearDown() override {
    HostTest::TearDown();
    simulator_.Stop();
  }

  // Each call is a vchost run of its own in the sandboxed home, so what one call leaves for the
  // next has to be on disk there.
  vctest::VchostResult Run(const std::vector<std::string>& arguments) {
    return vctest::RunVchost(arguments, home().path().string());
  }
  // The lines of `commands` in one vchost session.
  vctest::VchostResult RunLines(const std::string& commands) {
    // The commands go in through standard input, one per line, so callers end each with a newline.
    // The result covers the whole session: one exit code and one output text, in which tests tell
    // the commands apart by position or by counting.
    return vctest::RunVchostWithInput({"run", "-"}, home().path().string(), commands);
  }
  // Takes the arguments by value because it puts --json in front of them. A wrong exit code is
  // recorded but the output is still returned, so a test of a failing command can pass its
  // expected code and go on to read the report.
  nlohmann::json RunJson(std::vector<std::string> arguments, int expectedExit = 0) {
    arguments.insert(arguments.begin(), "--json");
    const vctest::VchostResult result = Run(arguments);
    EXPECT_EQ(result.exitCode, expectedExit) << result.standardError;
    // With exceptions turned off, output that is not JSON gives a discarded value instead of
    // throwing out of the parser.
    return nlohmann::json::parse(result.standardOutput, nullptr, false);
  }

  // In a session of its own, signs in to the simulator and saves the document
  // with a low-resolution link to each asset of `ids` (their stamps as a
  // state check leaves them) and, when `web`, a web link. The links' UIDs by
  // asset ID ("web" for the image).
  std::map<std::string, std::string> Place(const std::vector<std::string>& ids, bool web) {
    StartSession();
    std::map<std::string, std::string> links = MakeDocument(ids, web);
    // The session ends before the journal is cleared, so requests made while placing, saving or
    // quitting are not counted against the commands under test.
    EXPECT_TRUE(QuitSession().empty());
    simulator_.ClearJournal();
    return links;
  }
  // Needs a running session. The links are created in the order of `ids` with the web link last,
  // which is the order in which tests expect the rows of the links command.
  std::map<std::string, std::string> MakeDocument(const std::vector<std::string>& ids, bool web) {
    std::map<std::string, std::string> links;
    InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
    EXPECT_TRUE(facade);
    // ASSERT cannot be used in a function that returns a value, so a missing facade is recorded
    // above and the empty map returned here, before the pointer is used.
    if (!facade) return links;
    // The account address and tokens must be in place before the links are made, because
    // CheckedLink has the service asked about each asset as it creates the link.
    facade->SetAccountURL(WideString(simulator_.HttpBaseURL() + "/"));
    facade->SetAccessToken(WideString(tokens_.accessToken));
    facade->SetRefreshToken(WideString(tokens_.refreshToken));
    const UIDRef document = session().NewDocument();
    {
      // The inner scope releases the link manager before the document is saved and closed.
      InterfacePtr<ILinkManager> manager(document, UseDefaultIID());
      for (const std::string& id : ids) {
        korvex_sim::Asset asset;
        asset.id = id;
        asset.name = id + ".tif";
        asset.extension = "tif";
        // The two contents differ for each asset, for example "original of K1" and "low of K1", so
        // the original and the rendition are never the same bytes.
        asset.original = "original of " + id;
        asset.lowResolution = "low of " + id;
        EXPECT_TRUE(simulator_.PutAsset(asset));
        links[id] = CheckedLink(*manager, simulator_.HttpBaseURL() + "/api/v4/media/" + id + "/" + id + ".tif");
      }
      // The web link gets a fixed stamp through Link instead of a state check. Its Korvex cell is
      // expected to be empty, which makes it the link that a switch has to skip or leave out.
      if (web) links["web"] = Link(*manager, document.GetDataBase(), simulator_.HttpBaseURL() + "/web/banner.png", "http web 1 2");
    }
    std::string error;
    EXPECT_EQ(session().SaveDocument(document.GetDataBase(), document_, error), kSuccess) << error;
    session().CloseDocument(document.GetDataBase());
    return links;
  }
  // A link to a new resource, whose handler checks its state as placing
  // does: the stamp, time, size and rendition URL are the service's.
  static std::string CheckedLink(ILinkManager& manager, const std::string& uri) {
    const UID resource = manager.CreateResource(URI(WideString(uri)));
    // The handler is queried for the state check that comes with it, not to be called. It has to
    // happen before the link is created, so that the link starts from a checked resource.
    InterfacePtr<ILinkResourceHandler> handler(manager.QueryResourceHandler(resource));
    EXPECT_TRUE(handler) << uri;
    return std::to_string(manager.CreateLink(resource));
  }
  // Writes the given stamp straight into the new resource and queries no handler. If the
  // resource's interface is not found, the link is still created, only without that stamp.
  static std::string Link(ILinkManager& manager, IDataBase* document, const std::string& uri, const std::string& stamp) {
    const UID resource = manager.CreateResource(URI(WideString(uri)));
    InterfacePtr<ILinkResource> found(document, resource, UseDefaultIID());
    if (found) found->SetStamp(WideString(stamp));
    return std::to_string(manager.CreateLink(resource));
  }
  std::size_t Requests(const std::string& prefix) const {
    std::size_t count = 0;
    // rfind with position 0 can match only at the start of the path, so this is a prefix test.
    // "/_files/H1" would also count a path beginning "/_files/H10", so asset IDs within a test
    // should not be prefixes of one another.
    for (const korvex_sim::JournalEntry& entry : simulator_.Journal()) count += entry.path.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
  }
  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search resumes one character after each hit, so overlapping occurrences would count too.
    // An empty `part` would match at every position.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }

  korvex_sim::Simulator simulator_;
  korvex_sim::TokenPair tokens_;
  // The file every Place of a test writes and every command names.
  std::string document_;
};

TEST_F(VchostSwitchTest, LinksShowTheKorvexCellInBothForms) {
  const std::map<std::string, std::string> links = Place({"K1"}, true);
  // The Korvex column is read whether or not the panel shows it.
  ASSERT_EQ(Run({"prefs", "panel-columns", "Name,Status"}).exitCode, 0);
  const nlohmann::json rows = RunJson({"links", document_})["links"];
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["korvex"]["status"], kLowStatus);
  EXPECT_EQ(rows[0]["korvex"]["text"], "Low Resolution");
  EXPECT_NE(rows[0]["korvex"]["tip"].get<std::string>().find("original"), std::string::npos) << rows[0].dump();
  // Compares the whole object, so a missing or additional key fails as well as a wrong value.
  EXPECT_EQ(rows[1]["korvex"], (nlohmann::json{{"status", kNothingStatus}, {"text", ""}, {"tip", ""}}));

  const vctest::VchostResult text = Run({"links", document_});
  ASSERT_EQ(text.exitCode, 0) << text.standardError;
  EXPECT_NE(text.standardOutput.find("KORVEX"), std::string::npos) << text.standardOutput;
  EXPECT_NE(text.standardOutput.find("Low Resolution"), std::string::npos) << text.standardOutput;
}

TEST_F(VchostSwitchTest, HighDownloadsTheOriginalAndSkipsCellsThatOfferNoSuchSwitch) {
  std::map<std::string, std::string> links = Place({"H1"}, true);
  // One link can be switched and one cannot, yet the expected exit code is the default 0: a
  // skipped cell is reported but is not a failure.
  const nlohmann::json report = RunJson({"switch", document_, "--high", links["H1"], links["web"]});
  ASSERT_EQ(report["switched"].size(), 1u) << report.dump();
  EXPECT_EQ(report["switched"][0]["from"], "low");
  EXPECT_EQ(report["switched"][0]["to"], "high");
  EXPECT_EQ(report["switched"][0]["downloaded"], true);
  EXPECT_NE(report["switched"][0]["file"].get<std::string>().find("-high-"), std::string::npos) << report.dump();
  EXPECT_EQ(report["downloaded"], 1);
  ASSERT_EQ(report["clicked"].size(), 1u);
  // The report gives link UIDs as numbers while the map holds them as decimal text, hence the
  // conversion.
  EXPECT_EQ(std::to_string(report["clicked"][0]["link"].get<UID>()), links["H1"]);
  EXPECT_EQ(report["clicked"][0]["status"], kLowStatus);
  ASSERT_EQ(report["skipped"].size(), 1u);
  EXPECT_EQ(std::to_string(report["skipped"][0]["link"].get<UID>()), links["web"]);
  EXPECT_EQ(report["skipped"][0]["status"], kNothingStatus);
  EXPECT_EQ(Requests("/_files/H1"), 1u) << "the original, once";

  // Within one session the cell then shows high, which offers no switch to high.
  links = Place({"H2"}, false);
  // The same command is sent twice. The first switches the link; the second finds the cell at
  // high, skips it and ends with the summary of 0 switched.
  const std::string high = "switch " + document_ + " --high " + links["H2"] + "\n";
  const vctest::VchostResult twice = RunLines(high + high);
  ASSERT_EQ(twice.exitCode, 0) << twice.standardError;
  EXPECT_NE(twice.standardOutput.find("Skipped link " + links["H2"] + ": its Korvex cell (\"High Resolution\", status 2108)"), std::string::npos)
      << twice.standardOutput;
  EXPECT_NE(twice.standardOutput.find("0 resource(s) switched, 0 downloaded."), std::string::npos);
}

TEST_F(VchostSwitchTest, ASwitchedLinkIsUpToDateAtItsNewResolutionThenAndInTheNextSession) {
  std::map<std::string, std::string> links = Place({"M1"}, false);
  const vctest::VchostResult run = RunLines("switch " + document_ + " --high " + links["M1"] + "\nlinks " + document_ + "\n");
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  // The leading newline and trailing blank tie the match to the first column: for link 12, "\n12 "
  // finds neither a row of link 112 nor one of link 120.
  const std::size_t row = run.standardOutput.find("\n" + links["M1"] + " ");
  ASSERT_NE(row, std::string::npos) << run.standardOutput;
  // Cuts out the row without its newlines. With `row` at 40 and the next newline at 90, it takes
  // 90 - 40 - 1 = 49 characters from position 41, that is 41 to 89.
  const std::string line = run.standardOutput.substr(row + 1, run.standardOutput.find('\n', row + 1) - row - 1);
  // The blanks on both sides make sure the status is a word of its own in the row.
  EXPECT_NE(line.find(" normal "), std::string::npos) << line;
  EXPECT_NE(line.find("High Resolution"), std::string::npos) << line;

  // The next session reads the resolution from the stamp the switch left.
  const nlohmann::json rows = RunJson({"links", document_})["links"];
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["status"], "normal") << rows.dump();
  EXPECT_EQ(rows[0]["korvex"]["status"], kHighStatus) << rows.dump();
}

TEST_F(VchostSwitchTest, SwitchingBackTakesTheRenditionFromTheCache) {
  std::map<std::string, std::string> links = Place({"B1"}, false);
  const std::string high = "switch " + document_ + " --high " + links["B1"] + "\n";
  const std::string low = "switch " + document_ + " --low " + links["B1"] + "\n";
  // Of the four switches only the first needs a download. The first low finds the rendition
  // fetched on opening, and the second high and second low find files already used, which gives
  // the counts below: 1 original downloaded, 0 renditions downloaded, 3 taken from the cache.
  const vctest::VchostResult run = RunLines(high + low + high + low + "links " + document_ + "\n");
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  const std::string& out = run.standardOutput;
  // Opening the document fetched the rendition its link shows.
  EXPECT_EQ(Count(out, "from low to high resolution: downloaded "), 1u) << out;
  EXPECT_EQ(Count(out, "from high to low resolution: downloaded "), 0u) << out;
  EXPECT_EQ(Count(out, "resolution: taken from the cache."), 3u) << out;
  EXPECT_EQ(Requests("/_files/B1"), 1u) << "the original was fetched once";
  EXPECT_EQ(Requests("/api/v4/media/B1/thul/"), 1u) << "and the rendition once";
  EXPECT_NE(out.find("Low Resolution"), std::string::npos) << "links shows the cell as it is now\n" << out;
}

TEST_F(VchostSwitchTest, AltClickSwitchesEveryAssetAtThatResolution) {
  // Two assets at that resolution are a batch as much as three; the web
  // link is no part of it.
  std::map<std::string, std::string> links;
  // Each round uses its own asset IDs, so no round relies on files that an earlier one fetched.
  for (const std::vector<std::string>& ids : {std::vector<std::string>{"A1", "A2"}, {"A7", "A8", "A9"}}) {
    SCOPED_TRACE(ids.size());
    links = Place(ids, true);
    // Only the second asset's link is named, so the other switches in the report can come only
    // from the batch. One click is reported for two or three switches.
    const nlohmann::json report = RunJson({"switch", document_, "--alt", links[ids[1]]});
    EXPECT_EQ(report["clicked"].size(), 1u);
    EXPECT_EQ(report["switched"].size(), ids.size()) << report.dump();
    EXPECT_EQ(report["downloaded"], ids.size());
    // Place cleared the journal for this round, so the total is the batch's own: 2 originals, then
    // 3.
    EXPECT_EQ(Requests("/_files/"), ids.size());
  }

  // Alt on a low cell takes every low asset to high, then Alt on a high one
  // every high asset to low.
  links = Place({"A4", "A5", "A6"}, false);
  // The second command clicks A6, which the first never named. Its cell is at high only because
  // the first command switched the whole batch, so this also shows that the batch's other members
  // take part in the next one.
  const vctest::VchostResult both = RunLines("switch " + document_ + " --alt " + links["A4"] + "\nswitch " + document_ +
                                             " --alt " + links["A6"] + "\n");
  ASSERT_EQ(both.exitCode, 0) << both.standardError;
  // The renditions were fetched when the document was opened.
  EXPECT_EQ(Count(both.standardOutput, "3 resource(s) switched, 3 downloaded."), 1u) << both.standardOutput;
  EXPECT_EQ(Count(both.standardOutput, "3 resource(s) switched, 0 downloaded."), 1u) << both.standardOutput;
  EXPECT_EQ(Count(both.standardOutput, "from low to high resolution"), 3u) << both.standardOutput;
  EXPECT_EQ(Count(both.standardOutput, "from high to low resolution"), 3u) << both.standardOutput;
}

TEST_F(VchostSwitchTest, AltClickReportsEveryResourceOfTheBatchAndFailsWhenOneWasNotSwitched) {
  for (const bool json : {true, false}) {
    SCOPED_TRACE(json ? "--json" : "text");
    // The simulator keeps running through both rounds, so the rounds use different IDs: the fault
    // set for P3 does not match Q3's path.
    const std::string prefix = json ? "P" : "Q";
    std::map<std::string, std::string> links = Place({prefix + "1", prefix + "2", prefix + "3"}, false);
    // The original of an asset that is not the one clicked cannot be fetched.
    korvex_sim::Fault refusal;
    // Only the third asset's original is refused, while the clicked links are P1 and Q2. The
    // failure therefore has to be reported for a resource the user did not name.
    refusal.pathPrefix = "/_files/" + prefix + "3";
    refusal.status = 500;
    refusal.times = -1;
    simulator_.AddFault(refusal);
    if (json) {
      // Exit code 1 is expected although two of the three were switched: one failed member makes
      // the command fail without taking back the others.
      const nlohmann::json report = RunJson({"switch", document_, "--alt", links["P1"]}, 1);
      ASSERT_EQ(report["switched"].size(), 2u) << report.dump();
      ASSERT_EQ(report["not_switched"].size(), 1u) << report.dump();
      EXPECT_EQ(report["not_switched"][0]["name"], "P3.tif") << report.dump();
      EXPECT_EQ(report["not_switched"][0]["resolution"], "low");
      EXPECT_EQ(report["not_switched"][0]["reason"], "its high-resolution original could not be fetched: HTTP 500")
          << "what failed for that member of the batch";
      continue;
    }
    const vctest::VchostResult text = Run({"switch", document_, "--alt", links["Q2"]});
    EXPECT_EQ(text.exitCode, 1) << text.standardOutput;
    EXPECT_NE(text.standardOutput.find("Not switched: resource"), std::string::npos) << text.standardOutput;
    EXPECT_NE(text.standardOutput.find("(Q3.tif) stays at low resolution: its high-resolution original could not be fetched: HTTP 500."), std::string::npos) << text.standardOutput;
    EXPECT_NE(text.standardOutput.find("2 resource(s) switched, 2 downloaded."), std::string::npos) << text.standardOutput;
  }
}

TEST_F(VchostSwitchTest, FailedDownloadIsReportedAndTheLinkStaysLow) {
  std::map<std::string, std::string> links = Place({"F1", "F2"}, false);
  korvex_sim::Fault refusal;
  refusal.pathPrefix = "/_files/F1";
  refusal.status = 500;
  refusal.times = -1;
  simulator_.AddFault(refusal);
  // Here both links are named and the first one fails. F2 must still be switched, and the exit
  // code is 1 all the same.
  const vctest::VchostResult failed = Run({"switch", document_, "--high", links["F1"], links["F2"]});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(failed.standardOutput.find("Not switched: resource"), std::string::npos) << failed.standardOutput;
  EXPECT_NE(failed.standardOutput.find("stays at low resolution: its high-resolution original could not be fetched: HTTP 500."),
            std::string::npos)
      << failed.standardOutput;
  EXPECT_NE(failed.standardOutput.find("1 resource(s) switched, 1 downloaded."), std::string::npos)
      << "the other link is switched\n" << failed.standardOutput;
}

TEST_F(VchostSwitchTest, UndoInTheSameSessionGivesTheLowRenditionBack) {
  std::map<std::string, std::string> links = Place({"U1"}, false);
  const vctest::VchostResult run = RunLines("switch " + document_ + " --high " + links["U1"] + "\nlinks " + document_ +
                                            "\nundo " + document_ + "\nlinks " + document_ + "\n");
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  // The undo message splits the output in two. Searching backwards from it must find the high cell
  // listed after the switch, and searching forwards must find the low cell listed after the undo.
  const std::size_t undone = run.standardOutput.find("Undid the last step");
  ASSERT_NE(undone, std::string::npos) << run.standardOutput;
  EXPECT_NE(run.standardOutput.rfind("High Resolution", undone), std::string::npos) << run.standardOutput;
  EXPECT_NE(run.standardOutput.find("Low Resolution", undone), std::string::npos) << run.standardOutput;
}

TEST_F(VchostSwitchTest, SeveralLinksSwitchInOneStepThatOneUndoTakesBack) {
  std::map<std::string, std::string> links = Place({"N1", "N2", "N3"}, true);
  // The web link offers no switch; N1 named twice is clicked once.
  const vctest::VchostResult run =
      RunLines("switch " + document_ + " --high " + links["N1"] + " " + links["web"] + " " + links["N2"] + " " +
               links["N3"] + " " + links["N1"] + "\nundo " + document_ + "\nlinks " + document_ + "\n");
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  const std::string& out = run.standardOutput;
  const std::size_t undone = out.find("Undid the last step of " + document_ + ".");
  ASSERT_NE(undone, std::string::npos) << out;
  // Only the switch's own output, so the listing that follows the undo cannot satisfy the checks
  // on it.
  const std::string switched = out.substr(0, undone);
  // What the switch prints, line by line in this order.
  const std::vector<std::string> lines{
      "Clicked the Korvex cell of link " + links["N1"] + " (\"Low Resolution\").\n",
      "Clicked the Korvex cell of link " + links["N2"] + " (\"Low Resolution\").\n",
      "Clicked the Korvex cell of link " + links["N3"] + " (\"Low Resolution\").\n",
      "Skipped link " + links["web"] + ": its Korvex cell (\"\", status 2112) offers no such switch.\n",
      "Skipped link " + links["N1"] + ": its Korvex cell (\"High Resolution\", status 2108) offers no such switch.\n",
      "(N1.tif) from low to high resolution: downloaded ",
      "(N2.tif) from low to high resolution: downloaded ",
      "(N3.tif) from low to high resolution: downloaded ",
      "3 resource(s) switched, 3 downloaded.\n"};
  std::size_t at = 0;
  for (const std::string& line : lines) {
    const std::size_t found = switched.find(line, at);
    ASSERT_NE(found, std::string::npos) << "after " << at << ": " << line << "\n" << switched;
    // Each search starts after the previous match, so the lines must appear in this order and not
    // merely somewhere in the text.
    at = found + line.size();
  }
  // Nine newlines for nine expected entries leave no room for a line not listed above.
  EXPECT_EQ(Count(switched, "\n"), 9u) << switched;
  EXPECT_EQ(Requests("/_files/"), 3u) << "each original once";
  // One undo takes all three back.
  const std::string after = out.substr(undone);
  // All three rows must be back at low after a single undo. Had each link been a step of its own,
  // two would still show high.
  EXPECT_EQ(Count(after, "Low Resolution"), 3u) << after;
  EXPECT_EQ(Count(after, "High Resolution"), 0u) << after;
}

TEST_F(VchostSwitchTest, BadUsageAndUnknownLinksChangeNothing) {
  std::map<std::string, std::string> links = Place({"X1"}, false);
  // In order: neither option nor link, an option without a link, a link without an option, two
  // options at once, --alt with more than one link (even the same one twice), a link that is not a
  // number, and an unknown option.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"switch", document_},
           {"switch", document_, "--high"},
           {"switch", document_, links["X1"]},
           {"switch", document_, "--high", "--low", links["X1"]},
           {"switch", document_, "--alt", links["X1"], links["X1"]},
           {"switch", document_, "--high", "first"},
           {"switch", document_, "--sideways", links["X1"]}}) {
    const vctest::VchostResult result = Run(arguments);
    // Wrong usage ends with 2, whereas a well-formed command naming a link the document does not
    // have ends with 1, as checked below.
    EXPECT_EQ(result.exitCode, 2) << arguments.back() << ": " << result.standardError;
  }
  const vctest::VchostResult two = Run({"switch", document_, "--low", "--alt", links["X1"]});
  EXPECT_NE(two.standardError.find("give one of --high, --low and --alt"), std::string::npos) << two.standardError;
  // X1 is valid and comes first, so the command must check the whole list before it clicks
  // anything.
  const vctest::VchostResult unknown = Run({"switch", document_, "--high", links["X1"], "9999"});
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_NE(unknown.standardError.find("9999 is not a link of"), std::string::npos) << unknown.standardError;
  // The journal has been collecting since Place, so zero covers every command of this test, the
  // wrong usages included.
  EXPECT_EQ(Requests("/_files/"), 0u) << "nothing is clicked when one link is unknown";
}

}  // namespace
