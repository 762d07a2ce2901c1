// Commands of one vchost session share the session's open document, and what
// a command finds is saved: the real program with the product plug-ins
// against the Korvex simulator, two assets placed at low resolution.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "SandboxedHome.h"
#include "VchostRun.h"
#include "korvex_sim/Simulator.h"
#include "vctest/TifAsset.h"
#include "vctest/ScopedEnvironment.h"
#include "vctest/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kAssets{"KEPT", "OTHER"};

class VchostSessionDocumentTest : public ::testing::Test {
 protected:
  // A service holding the assets, a signed-in home and a document in which
  // each asset is placed; the journal starts empty.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(simulator_.Start({}, &error)) << error;
    for (const std::string& id : kAssets) ASSERT_TRUE(simulator_.PutAsset(vctest::TifAsset(id)));
    const korvex_sim::TokenPair tokens = simulator_.IssueTokens();
    ASSERT_EQ(Run({"script", "set", "korvexAccountURL", simulator_.HttpBaseURL() + "/"}).exitCode, 0)
        << last_.standardError;
    ASSERT_EQ(vctest::RunVchostWithInput({"script", "set", "korvexAccessToken", "-"}, scratch(), tokens.accessToken + "\n")
                  .exitCode,
              0);
    document_ = (home_.path() / "assets.vcdoc").string();
    ASSERT_EQ(Run({"new", document_}).exitCode, 0) << last_.standardError;
    std::vector<std::string> import{"--json", "import", document_};
    for (const std::string& id : kAssets) import.push_back(URI(id));
    const nlohmann::json placed = Json(import);
    ASSERT_EQ(last_.exitCode, 0) << last_.standardOutput << last_.standardError;
    for (const nlohmann::json& report : placed["imports"]) {
      for (const std::string& id : kAssets) {
        if (report["uri"] == URI(id)) links_[id] = std::to_string(report["link"].get<int>());
      }
    }
    ASSERT_EQ(links_.size(), kAssets.size()) << placed;
    simulator_.ClearJournal();
  }

  void Change(const std::string& id) {
    ASSERT_TRUE(simulator_.ChangeAsset(id, [](korvex_sim::Asset& changed) {
      changed.dateModified = "2024-06-02T08:30:00Z";
      changed.lowResolution = "new rendition of " + changed.id;
    }));
  }

  std::string scratch() const { return home_.path().string(); }
  std::string URI(const std::string& id) const {
    return simulator_.HttpBaseURL() + "/api/v4/media/" + id + "/" + id + ".tif";
  }
  std::string StatePath(const std::string& id) const { return "/api/v4/media/" + id + "/"; }
  std::string RenditionPath(const std::string& id) const { return "/api/v4/media/" + id + "/thul/" + id + ".jpg"; }
  int Requests(const std::string& path) const {
    int count = 0;
    for (const korvex_sim::JournalEntry& entry : simulator_.Journal()) count += entry.path == path ? 1 : 0;
    return count;
  }
  vctest::VchostResult Run(const std::vector<std::string>& arguments) {
    last_ = vctest::RunVchost(arguments, scratch());
    return last_;
  }
  nlohmann::json Json(const std::vector<std::string>& arguments) {
    Run(arguments);
    return nlohmann::json::parse(last_.standardOutput, nullptr, false);
  }
  // The lines of `commands` in one vchost session.
  vctest::VchostResult RunLines(const std::string& commands) {
    last_ = vctest::RunVchostWithInput({"run", "-"}, scratch(), commands);
    return last_;
  }
  // The row of `id`'s link in a new session's links --json.
  nlohmann::json SavedRow(const std::string& id) {
    const nlohmann::json report = Json({"--json", "links", document_});
    for (const nlohmann::json& row : report["links"]) {
      if (std::to_string(row["link"].get<int>()) == links_[id]) return row;
    }
    ADD_FAILURE() << "no row of " << id << " in " << last_.standardOutput << last_.standardError;
    return nullptr;
  }
  std::string JournalText() const {
    std::string text;
    for (const korvex_sim::JournalEntry& entry : simulator_.Journal())
      text += "\n" + entry.method + " " + entry.path + " " + std::to_string(entry.status);
    return text;
  }
  fs::path CacheFolder() const { return home_.LocalAppDataFolder() / "VarnelConnector" / "Cache"; }

  // Makes vchost run so that file permissions bind it: directly for an
  // ordinary user; for root, as the user nobody (through setpriv), to whom
  // the home is given. False when that cannot be done here (reported as a skip).
  bool RunBoundByPermissions() {
    if (::geteuid() != 0) return true;
    if (!fs::exists("/usr/bin/setpriv")) return false;
    fs::permissions(home_.path(), fs::perms::owner_all | fs::perms::others_exec);
    EXPECT_EQ(::chown(home_.path().c_str(), 65534, 65534), 0);
    for (const auto& entry : fs::recursive_directory_iterator(home_.path()))
      EXPECT_EQ(::lchown(entry.path().c_str(), 65534, 65534), 0) << entry.path();
    launcher_ = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    return RunBound({"--help"}).exitCode == 0;
  }
  vctest::VchostResult RunBound(const std::vector<std::string>& arguments) {
    last_ = vctest::RunVchost(arguments, scratch_.path().string(), launcher_);
    return last_;
  }
  static bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  vctest::SandboxedHome home_;
  vctest::TempFolder scratch_{"vchost-out"};
  std::vector<std::string> launcher_;
  korvex_sim::Simulator simulator_;
  vctest::VchostResult last_;
  std::string document_;
  std::map<std::string, std::string> links_;  // asset ID to link UID
};

TEST_F(VchostSessionDocumentTest, LinksShowTheFileTheLinkReadsAndItsAutomaticUpdate) {
  const nlohmann::json row = SavedRow("KEPT");
  ASSERT_TRUE(row.is_object());
  EXPECT_EQ(row.value("auto_update", nlohmann::json()), false);
  ASSERT_TRUE(row.value("file", nlohmann::json()).is_string()) << row;
  EXPECT_EQ(vctest::TempFolder::readFile(row.value("file", nlohmann::json()).get<std::string>()), "rendition of KEPT");
  EXPECT_EQ(fs::path(row.value("file", nlohmann::json()).get<std::string>()).parent_path(), CacheFolder());

  ASSERT_EQ(Run({"autoupdate", document_, "--on", links_["KEPT"]}).exitCode, 0) << last_.standardError;
  const nlohmann::json after = SavedRow("KEPT");
  EXPECT_EQ(after.value("auto_update", nlohmann::json()), true);
  EXPECT_EQ(SavedRow("OTHER").value("auto_update", nlohmann::json()), false);
}

// autoupdate changes the copy the run has open: a later command's save keeps it.
TEST_F(VchostSessionDocumentTest, AutomaticUpdateSetInARunIsKeptByTheRunsLaterSaves) {
  ASSERT_NO_FATAL_FAILURE(Change("OTHER"));
  RunLines("links " + document_ + "\nautoupdate " + document_ + " --on " + links_["KEPT"] + "\nupdate " + document_ +
           " --check-only\n");
  ASSERT_EQ(last_.exitCode, 0) << last_.standardOutput << last_.standardError;
  EXPECT_EQ(SavedRow("KEPT").value("auto_update", nlohmann::json()), true);
  EXPECT_EQ(SavedRow("OTHER").value("status", nlohmann::json()), "out of date") << "the update's finding is saved too";
}

// The panel shows the session's document: a refusal found earlier in the run
// is "no access", which only the checked resource's information knows.
TEST_F(VchostSessionDocumentTest, PanelInARunShowsWhatTheRunFound) {
  korvex_sim::Fault refused;
  refused.pathPrefix = StatePath("KEPT");
  refused.status = 403;
  refused.times = -1;
  ASSERT_NE(simulator_.AddFault(refused), 0u);
  RunLines("update " + document_ + " --check-only\n--json panel " + document_ + "\n");
  const std::size_t start = last_.standardOutput.find("{\n  \"columns\"");
  ASSERT_NE(start, std::string::npos) << last_.standardOutput << last_.standardError;
  const nlohmann::json panel = nlohmann::json::parse(last_.standardOutput.substr(start), nullptr, false);
  ASSERT_TRUE(panel.is_object()) << last_.standardOutput;
  bool seen = false;
  for (const nlohmann::json& row : panel["rows"]) {
    if (row["kind"] != "link" || std::to_string(row["link"].get<int>()) != links_["KEPT"]) continue;
    for (const nlohmann::json& cell : row["cells"]) {
      if (cell["key"] != "kLinkInfoKorvex") continue;
      seen = true;
      EXPECT_EQ(cell["status"], 2102) << cell;
    }
  }
  EXPECT_TRUE(seen) << last_.standardOutput;
}

// The menu's link updates wait for the checks they asked for and save what
// the checks found: the next session shows it.
TEST_F(VchostSessionDocumentTest, MenuLinkUpdatesSaveWhatTheirChecksFound) {
  ASSERT_NO_FATAL_FAILURE(Change("KEPT"));
  ASSERT_NO_FATAL_FAILURE(Change("OTHER"));
  ASSERT_EQ(Run({"menu", "--doc", document_, "--select", links_["KEPT"], "update-targeted-links"}).exitCode, 0)
      << last_.standardError;
  EXPECT_EQ(last_.standardOutput, "Performed update-targeted-links (0x1A3207).\n");
  EXPECT_EQ(SavedRow("KEPT").value("status", nlohmann::json()), "out of date");
  EXPECT_EQ(SavedRow("OTHER").value("status", nlohmann::json()), "normal") << "not targeted";

  ASSERT_TRUE(simulator_.RemoveAsset("OTHER"));
  ASSERT_EQ(Run({"menu", "--doc", document_, "update-all-links"}).exitCode, 0) << last_.standardError;
  EXPECT_EQ(SavedRow("OTHER").value("status", nlohmann::json()), "missing");
  EXPECT_EQ(SavedRow("KEPT").value("status", nlohmann::json()), "out of date");
}

// The problems preflight --json found, as "link kind" texts.
std::vector<std::string> ProblemsOf(const nlohmann::json& report) {
  std::vector<std::string> problems;
  for (const nlohmann::json& problem : report["problems"])
    problems.push_back(std::to_string(problem["link"].get<int>()) + " " + problem["problem"].get<std::string>());
  return problems;
}

// After Clear Cache a link gets its file again the next time the host needs
// it: when a new session opens the document, or, in the session that cleared
// the cache, with the update, the preflight and the switch.
TEST_F(VchostSessionDocumentTest, FilesGoneFromTheCacheAreFetchedAgainWhenNeeded) {
  const std::string clear = "--alert-answer 1 menu clear-cache\n";
  const std::string open = "links " + document_ + "\n";
  const struct {
    const char* what;
    std::string lines;
  } cases[] = {
      {"a new session opening the document", clear + open},
      {"an update in the session", open + clear + "update " + document_ + "\n"},
      {"a preflight in the session", open + clear + "preflight " + document_ + "\n"},
      {"a checking preflight in the session", open + clear + "preflight --check " + document_ + "\n"},
      {"a switch in the session", open + clear + "switch " + document_ + " --high " + links_["OTHER"] + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    simulator_.ClearJournal();
    RunLines(c.lines);
    EXPECT_NE(last_.standardOutput.find("pressed: 1 (Yes)"), std::string::npos) << last_.standardOutput;
    EXPECT_EQ(Requests(RenditionPath("KEPT")), 1) << "fetched once, in the run" << JournalText();
    const nlohmann::json row = SavedRow("KEPT");
    ASSERT_TRUE(row.value("file", nlohmann::json()).is_string()) << row;
    EXPECT_EQ(vctest::TempFolder::readFile(row.value("file", nlohmann::json()).get<std::string>()), "rendition of KEPT");
    EXPECT_EQ(Requests(RenditionPath("KEPT")), 1) << "the next session finds it in the cache";
    // Back at low resolution for the next case.
    if (c.lines.find("switch") != std::string::npos) Run({"switch", document_, "--low", links_["OTHER"]});
  }
}

// preflight says a cached file is gone only when getting it again failed; a
// missing asset is one problem, whatever its resolution and its file.
TEST_F(VchostSessionDocumentTest, PreflightReportsAGoneFileOnlyWhenItCannotBeHadAgain) {
  const nlohmann::json before = Json({"--json", "preflight", document_});
  EXPECT_EQ(ProblemsOf(before), (std::vector<std::string>{links_["KEPT"] + " low-resolution",
                                                          links_["OTHER"] + " low-resolution"}))
      << last_.standardOutput;
  korvex_sim::Fault failing;
  failing.pathPrefix = RenditionPath("KEPT");
  failing.status = 500;
  failing.times = -1;
  ASSERT_NE(simulator_.AddFault(failing), 0u);
  ASSERT_TRUE(simulator_.RemoveAsset("OTHER"));
  fs::remove_all(CacheFolder());
  const nlohmann::json after = Json({"--json", "preflight", document_, "--check"});
  EXPECT_EQ(last_.exitCode, 3) << last_.standardError;
  EXPECT_EQ(ProblemsOf(after), (std::vector<std::string>{links_["KEPT"] + " low-resolution",
                                                         links_["KEPT"] + " cache-file-gone", links_["OTHER"] + " missing"}))
      << last_.standardOutput;
  EXPECT_GE(Requests(RenditionPath("KEPT")), 1) << "it was tried";
  // Known missing now: its file is not asked for again.
  simulator_.ClearJournal();
  EXPECT_EQ(ProblemsOf(Json({"--json", "preflight", document_, "--check"})), ProblemsOf(after)) << last_.standardOutput;
  EXPECT_EQ(Requests(RenditionPath("OTHER")), 0) << JournalText();
}

// A service that gives no answer for one gone file, or says it is failing
// or overloaded (5xx, 429), is not asked for the others in the same pass:
// each would wait as long, or add to its load.
TEST_F(VchostSessionDocumentTest, AServiceThatDoesNotAnswerIsNotAskedForEveryGoneFile) {
  korvex_sim::Fault stall;
  stall.kind = korvex_sim::FaultKind::Stall;
  stall.duration = std::chrono::milliseconds(200);
  korvex_sim::Fault unavailable;
  unavailable.status = 503;
  korvex_sim::Fault overloaded;
  overloaded.status = 429;
  for (korvex_sim::Fault fault : {stall, unavailable, overloaded}) {
    SCOPED_TRACE(fault.kind == korvex_sim::FaultKind::Stall ? "no answer" : "HTTP " + std::to_string(fault.status));
    fault.pathPrefix = "/api/v4/media/";
    fault.method = "GET";
    fault.times = -1;
    fs::remove_all(CacheFolder());
    simulator_.ClearJournal();
    ASSERT_NE(simulator_.AddFault(fault), 0u);
    const nlohmann::json report = Json({"--json", "preflight", document_});
    EXPECT_EQ(ProblemsOf(report), (std::vector<std::string>{links_["KEPT"] + " low-resolution",
                                                            links_["KEPT"] + " cache-file-gone",
                                                            links_["OTHER"] + " low-resolution",
                                                            links_["OTHER"] + " cache-file-gone"}))
        << last_.standardOutput << last_.standardError;
    EXPECT_EQ(Requests(RenditionPath("KEPT")) + Requests(RenditionPath("OTHER")), 1) << JournalText();
    simulator_.ClearFaults();
    EXPECT_EQ(ProblemsOf(Json({"--json", "preflight", document_})),
              (std::vector<std::string>{links_["KEPT"] + " low-resolution", links_["OTHER"] + " low-resolution"}))
        << "fetched in the next pass";
  }
}

// A switch that fails says why: what the check at the new resolution found.
TEST_F(VchostSessionDocumentTest, ASwitchThatFailsSaysWhy) {
  ASSERT_TRUE(simulator_.RemoveAsset("OTHER"));
  Run({"switch", document_, "--high", links_["OTHER"]});
  EXPECT_EQ(last_.exitCode, 1);
  EXPECT_TRUE(Contains(last_.standardOutput, "stays at low resolution: the service has no such asset (missing).\n"))
      << last_.standardOutput;
  // The asset is there, but its original cannot be had: the fetch's failure
  // is the reason.
  korvex_sim::Fault failing;
  failing.pathPrefix = StatePath("KEPT") + "download";
  failing.status = 503;
  failing.times = -1;
  ASSERT_NE(simulator_.AddFault(failing), 0u);
  const nlohmann::json fetchFailed = Json({"--json", "switch", document_, "--high", links_["KEPT"]});
  EXPECT_EQ(last_.exitCode, 1) << last_.standardOutput << last_.standardError;
  ASSERT_EQ(fetchFailed["not_switched"].size(), 1u) << last_.standardOutput;
  EXPECT_EQ(fetchFailed["not_switched"][0]["reason"],
            "its high-resolution original could not be fetched: the request for its download address failed: HTTP 503")
      << fetchFailed;
  simulator_.ClearFaults();

  korvex_sim::Fault refused;
  refused.pathPrefix = StatePath("KEPT");
  refused.status = 403;
  refused.times = -1;
  ASSERT_NE(simulator_.AddFault(refused), 0u);
  const nlohmann::json report = Json({"--json", "switch", document_, "--high", links_["KEPT"]});
  EXPECT_EQ(last_.exitCode, 1);
  ASSERT_EQ(report["not_switched"].size(), 1u) << last_.standardOutput;
  EXPECT_EQ(report["not_switched"][0]["reason"], "the service refused access to it");
}

// A fetch that fails says why, for vchost import and for placeHTTPLinks.
TEST_F(VchostSessionDocumentTest, AFailedFetchSaysWhy) {
  ASSERT_TRUE(simulator_.PutAsset(vctest::TifAsset("FAILING")));
  korvex_sim::Fault failing;
  failing.pathPrefix = RenditionPath("FAILING");
  failing.status = 503;
  failing.times = -1;
  ASSERT_NE(simulator_.AddFault(failing), 0u);
  const std::string closed = "http://127.0.0.1:9/picture.png";
  const nlohmann::json report = Json({"--json", "import", document_, URI("FAILING"), closed});
  EXPECT_EQ(last_.exitCode, 1);
  ASSERT_EQ(report["imports"].size(), 2u) << last_.standardOutput;
  EXPECT_EQ(report["imports"][0].value("error", ""), "the content of " + URI("FAILING") + " could not be fetched: HTTP 503");
  EXPECT_EQ(report["imports"][1].value("error", ""), "the content of " + closed + " could not be fetched: " +
                                                        curl_easy_strerror(CURLE_COULDNT_CONNECT));

  // An update whose new content cannot be had.
  ASSERT_NO_FATAL_FAILURE(Change("KEPT"));
  korvex_sim::Fault changedFailing = failing;
  changedFailing.pathPrefix = RenditionPath("KEPT");
  ASSERT_NE(simulator_.AddFault(changedFailing), 0u);
  const nlohmann::json update = Json({"--json", "update", document_});
  EXPECT_EQ(last_.exitCode, 1);
  bool seen = false;
  for (const nlohmann::json& row : update["links"]) {
    if (std::to_string(row["link"].get<int>()) != links_["KEPT"]) continue;
    seen = true;
    EXPECT_EQ(row.value("error", ""), "the content could not be fetched: HTTP 503") << row;
  }
  EXPECT_TRUE(seen) << last_.standardOutput;
  EXPECT_EQ(Requests(RenditionPath("KEPT")), 1) << "one attempt";

  Run({"script", "--doc", document_, "call", "placeHTTPLinks", "urls=" + URI("FAILING")});
  EXPECT_EQ(last_.exitCode, 1);
  EXPECT_TRUE(Contains(last_.standardError, "vchost: script: ")) << last_.standardError;
  EXPECT_TRUE(Contains(last_.standardError,
                       URI("FAILING") + ": the content of " + URI("FAILING") + " could not be fetched: HTTP 503\n"))
      << last_.standardError;
}

// A command that cannot do its work says so: the update prints every link's
// result and then why it could not save them; Clear Cache on a cache it
// cannot change fails with the reason, and so does a download that cannot
// write its file.
TEST_F(VchostSessionDocumentTest, WorkThatCannotBeDoneFailsWithItsReason) {
  ASSERT_NO_FATAL_FAILURE(Change("KEPT"));
  ASSERT_TRUE(simulator_.PutAsset(vctest::TifAsset("NEW")));
  if (!RunBoundByPermissions()) GTEST_SKIP() << "root cannot run vchost as the user nobody here: " << last_.standardError;
  const auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  const fs::path lines = home_.path() / "info.run";
  std::ofstream(lines) << "update " << document_ << " --check-only\n--json info " << document_ << "\n";
  ASSERT_TRUE(simulator_.RemoveAsset("OTHER"));
  fs::permissions(home_.path(), writable, fs::perm_options::remove);
  // info in the same run shows the session's copy, which holds what the
  // update found though it could not be saved.
  RunBound({"run", "--keep-going", lines.string()});
  const std::size_t info = last_.standardOutput.find("{\n  \"file\"");
  ASSERT_NE(info, std::string::npos) << last_.standardOutput << last_.standardError;
  const nlohmann::json shown = nlohmann::json::parse(last_.standardOutput.substr(info), nullptr, false);
  std::map<std::string, std::string> states;
  for (const nlohmann::json& resource : shown["links"]) states[resource["uri"]] = resource["state"];
  EXPECT_EQ(states[URI("OTHER")], "missing") << shown.dump();
  EXPECT_EQ(states[URI("KEPT")], "available") << shown.dump();
  RunBound({"update", document_, "--check-only"});
  fs::permissions(home_.path(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(last_.exitCode, 1);
  EXPECT_TRUE(Contains(last_.standardOutput, "link " + links_["KEPT"] + " KEPT")) << last_.standardOutput;
  EXPECT_TRUE(Contains(last_.standardOutput, "link " + links_["OTHER"] + " OTHER")) << last_.standardOutput;
  EXPECT_TRUE(Contains(last_.standardOutput, "2 links, 2 resources checked")) << last_.standardOutput;
  EXPECT_TRUE(Contains(last_.standardError, "vchost: update: the results could not be saved: ")) << last_.standardError;
  EXPECT_EQ(SavedRow("KEPT").value("status", nlohmann::json()), "normal") << "nothing was saved";

  fs::permissions(CacheFolder(), writable, fs::perm_options::remove);
  const std::size_t files = std::distance(fs::directory_iterator(CacheFolder()), fs::directory_iterator());
  RunBound({"--alert-answer", "1", "menu", "clear-cache"});
  EXPECT_EQ(last_.exitCode, 1);
  EXPECT_TRUE(Contains(last_.standardError, "vchost: menu: clear-cache: the cache was not emptied: " +
                                                CacheFolder().string() + ": " + std::strerror(EACCES)))
      << last_.standardError;
  EXPECT_FALSE(Contains(last_.standardOutput, "Performed")) << last_.standardOutput;
  EXPECT_EQ(std::distance(fs::directory_iterator(CacheFolder()), fs::directory_iterator()), files);

  const nlohmann::json report = nlohmann::json::parse(RunBound({"--json", "import", document_, URI("NEW")}).standardOutput,
                                                      nullptr, false);
  EXPECT_EQ(last_.exitCode, 1);
  ASSERT_TRUE(report.is_object()) << last_.standardOutput << last_.standardError;
  EXPECT_TRUE(Contains(report["imports"][0].value("error", ""), std::string(": ") + std::strerror(EACCES)))
      << report.dump();
  fs::permissions(CacheFolder(), fs::perms::owner_write, fs::perm_options::add);
}

// Open Asset Page opens the asset's page, and says why when nothing opened.
TEST_F(VchostSessionDocumentTest, OpenAssetPageSaysWhyNothingWasOpened) {
  vctest::ScopedEnvironment environment;
  const fs::path recorder = home_.path() / "browser";
  std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << recorder.string() << ".out'\n";
  fs::permissions(recorder, fs::perms::owner_all);
  environment.Set("BROWSER", recorder.string());
  Run({"menu", "--doc", document_, "--select", links_["KEPT"], "open-asset-page"});
  ASSERT_EQ(last_.exitCode, 0) << last_.standardError;
  for (int wait = 0; wait < 2000 && !fs::exists(recorder.string() + ".out"); ++wait) usleep(10000);
  const std::string page = vctest::TempFolder::readFile(recorder.string() + ".out");
  EXPECT_TRUE(Contains(page, "KEPT")) << page;

  environment.Set("BROWSER", "no-such-browser");
  Run({"menu", "--doc", document_, "--select", links_["KEPT"], "open-asset-page"});
  EXPECT_EQ(last_.exitCode, 1);
  EXPECT_TRUE(Contains(last_.standardError, "vchost: menu: open-asset-page: nothing was opened: " +
                                                page.substr(0, page.size() - 1) +
                                                ": no-such-browser did not start: No such file or directory\n"))
      << last_.standardError;
}

}  // namespace
