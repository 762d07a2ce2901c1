// vchost update and vchost watch, the real program with the product plug-ins
// against the Korvex simulator: three low-resolution assets placed in a
// document, then changed, deleted or left alone at the service. The
// simulator's journal tells how often the service was asked.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostFixture.h"
#include "SandboxedHome.h"
#include "VchostRun.h"
#include "korvex_sim/Simulator.h"
#include "vctest/TifAsset.h"
#include "vctest/ProcessRunner.h"
#include "vctest/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kInterval = 3;  // vc.link_status_interval of these tests, its smallest value

enum class Change { kNone, kChanged, kDeleted };

struct AssetCase {
  const char* id;
  Change change;
};

const std::vector<AssetCase> kAssets{{"CHANGED", Change::kChanged}, {"DELETED", Change::kDeleted}, {"SAME", Change::kNone}};

// The wall-clock time of an ISO 8601 UTC text with milliseconds
// ("2024-05-01T10:00:00.250Z").
std::chrono::system_clock::time_point ParseTime(const std::string& text) {
  std::tm parts{};
  std::istringstream in(text);
  in >> std::get_time(&parts, "%Y-%m-%dT%H:%M:%S");
  int milliseconds = 0;
  if (text.size() >= 23) milliseconds = std::stoi(text.substr(20, 3));
  return std::chrono::system_clock::from_time_t(timegm(&parts)) + std::chrono::milliseconds(milliseconds);
}

// The JSON lines a watch printed so far.
std::vector<nlohmann::json> Events(const fs::path& output) {
  std::vector<nlohmann::json> events;
  std::istringstream lines(vctest::TempFolder::readFile(output));
  for (std::string line; std::getline(lines, line);) {
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_discarded()) events.push_back(std::move(event));
  }
  return events;
}

class VchostUpdateWatchTest : public ::testing::Test {
 protected:
  // A new home, a new service holding the three assets, and a document in
  // which each is placed at low resolution; the journal starts empty.
  void Prepare() {
    simulator_.reset();
    home_.reset();  // the old home restores the environment before the new one takes it
    home_ = std::make_unique<vctest::SandboxedHome>();
    simulator_ = std::make_unique<korvex_sim::Simulator>();
    links_.clear();
    std::string error;
    ASSERT_TRUE(simulator_->Start({}, &error)) << error;
    for (const AssetCase& asset : kAssets) ASSERT_TRUE(simulator_->PutAsset(vctest::TifAsset(asset.id)));
    const fs::path properties = home_->LocalAppDataFolder() / "VarnelConnector" / "VCKorvex.properties";
    home_->folder().writeFile(fs::relative(properties, home_->path()),
                              "vc.link_status_interval=" + std::to_string(kInterval) + "\nvc.connect_timeout=10\n");
    const korvex_sim::TokenPair tokens = simulator_->IssueTokens();
    ASSERT_EQ(Run({"script", "set", "korvexAccountURL", simulator_->HttpBaseURL() + "/"}).exitCode, 0) << last_.standardError;
    ASSERT_EQ(vctest::RunVchostWithInput({"script", "set", "korvexAccessToken", "-"}, scratch(), tokens.accessToken + "\n")
                  .exitCode,
              0);
    document_ = (home_->path() / "assets.vcdoc").string();
    ASSERT_EQ(Run({"new", document_}).exitCode, 0) << last_.standardError;
    std::vector<std::string> import{"--json", "import", document_};
    for (const AssetCase& asset : kAssets) import.push_back(URI(asset.id));
    const nlohmann::json placed = Json(import);
    ASSERT_EQ(last_.exitCode, 0) << last_.standardOutput << last_.standardError;
    for (const nlohmann::json& report : placed["imports"]) {
      const std::string uri = report["uri"].get<std::string>();
      for (const AssetCase& asset : kAssets) {
        if (uri == URI(asset.id)) links_[asset.id] = report["link"].get<int>();
      }
    }
    ASSERT_EQ(links_.size(), kAssets.size()) << placed;
    simulator_->ClearJournal();
  }
  void TearDown() override {
    simulator_.reset();
    home_.reset();
  }

  std::string scratch() const { return home_->path().string(); }
  std::string URI(const std::string& id) const { return simulator_->HttpBaseURL() + "/api/v4/media/" + id + "/" + id + ".tif"; }
  vctest::VchostResult Run(const std::vector<std::string>& arguments) {
    last_ = vctest::RunVchost(arguments, scratch());
    return last_;
  }
  nlohmann::json Json(const std::vector<std::string>& arguments) {
    Run(arguments);
    return nlohmann::json::parse(last_.standardOutput, nullptr, false);
  }

  void ApplyChanges() {
    for (const AssetCase& asset : kAssets) {
      if (asset.change == Change::kChanged) {
        ASSERT_TRUE(simulator_->ChangeAsset(asset.id, [](korvex_sim::Asset& changed) {
          changed.dateModified = "2024-06-02T08:30:00Z";
          changed.lowResolution = "new rendition of " + changed.id;
          changed.original = "new original of " + changed.id;
        }));
      }
      if (asset.change == Change::kDeleted) {
        ASSERT_TRUE(simulator_->RemoveAsset(asset.id));
      }
    }
  }

  // Journal entries of state requests for the asset, and of its rendition.
  int StateRequests(const std::string& id) const { return Requests("/api/v4/media/" + id + "/"); }
  int RenditionRequests(const std::string& id) const { return Requests("/api/v4/media/" + id + "/thul/" + id + ".jpg"); }
  int Requests(const std::string& path) const {
    int count = 0;
    for (const korvex_sim::JournalEntry& entry : simulator_->Journal()) count += entry.method == "GET" && entry.path == path;
    return count;
  }

  // The row of `links` (a "links" array of update or links) of the asset's link.
  nlohmann::json RowOf(const nlohmann::json& links, const std::string& id) {
    for (const nlohmann::json& row : links) {
      if (row["link"] == links_[id]) return row;
    }
    return nullptr;
  }

  // A watch running as a child process, its JSON lines in a file.
  struct RunningWatch {
    vctest::ProcessRunner process;
    fs::path output;
    fs::path errors;
    // The first event for which `match` holds, waiting at most `bound`.
    std::optional<nlohmann::json> Await(const std::function<bool(const nlohmann::json&)>& match,
                                        std::chrono::milliseconds bound = 20s) {
      const auto end = std::chrono::steady_clock::now() + bound;
      do {
        for (const nlohmann::json& event : Events(output)) {
          if (match(event)) return event;
        }
        std::this_thread::sleep_for(20ms);
      } while (std::chrono::steady_clock::now() < end && process.running());
      for (const nlohmann::json& event : Events(output)) {
        if (match(event)) return event;
      }
      return std::nullopt;
    }
  };
  void StartWatch(RunningWatch& watch, std::vector<std::string> options) {
    watch.output = home_->path() / "watch.out";
    watch.errors = home_->path() / "watch.err";
    std::vector<std::string> command{vctest::VchostProgram(), "--json", "watch", document_};
    command.insert(command.end(), options.begin(), options.end());
    watch.process.start(command, watch.output, watch.errors);
  }
  static bool IsEvent(const nlohmann::json& event, const char* name) { return event.value("event", "") == name; }
  // Waits until the service was asked at least `count` times about every asset and answered.
  bool AwaitStateRequests(int count, bool answered, std::chrono::seconds bound = 20s) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < end) {
      std::map<std::string, int> seen;
      for (const korvex_sim::JournalEntry& entry : simulator_->Journal()) {
        for (const AssetCase& asset : kAssets) {
          if (entry.path == "/api/v4/media/" + std::string(asset.id) + "/" && (!answered || entry.status != 0)) {
            ++seen[asset.id];
          }
        }
      }
      bool all = true;
      for (const AssetCase& asset : kAssets) all = all && seen[asset.id] >= count;
      if (all) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  std::unique_ptr<vctest::SandboxedHome> home_;
  std::unique_ptr<korvex_sim::Simulator> simulator_;
  vctest::VchostResult last_;
  std::string document_;
  std::map<std::string, int> links_;  // asset ID to link UID
};

TEST_F(VchostUpdateWatchTest, UpdateChecksEveryLinkThenUpdatesOnlyTheOutOfDateOnesUnlessCheckOnly) {
  struct Expected {
    const char* state;
    const char* status;
    bool stampChanged;
    bool updated;
  };
  struct Mode {
    bool checkOnly;
    std::map<std::string, Expected> expected;
  };
  for (const Mode& mode : std::vector<Mode>{
           {false,
            {{"CHANGED", {"available", "normal", true, true}},
             {"DELETED", {"missing", "missing", false, false}},
             {"SAME", {"available", "normal", false, false}}}},
           {true,
            {{"CHANGED", {"available", "out of date", true, false}},
             {"DELETED", {"missing", "missing", false, false}},
             {"SAME", {"available", "normal", false, false}}}},
       }) {
    SCOPED_TRACE(mode.checkOnly ? "--check-only" : "update");
    ASSERT_NO_FATAL_FAILURE(Prepare());  // each mode on a document and a service of its own
    ApplyChanges();
    std::vector<std::string> command{"--json", "update", document_};
    if (mode.checkOnly) command.push_back("--check-only");
    const nlohmann::json report = Json(command);
    ASSERT_EQ(last_.exitCode, 0) << last_.standardOutput << last_.standardError;
    ASSERT_TRUE(report.is_object()) << last_.standardOutput;
    EXPECT_EQ(report["check_only"], mode.checkOnly);
    EXPECT_EQ(report["checked"], kAssets.size());
    EXPECT_EQ(report["updated"], mode.checkOnly ? 0 : 1);
    EXPECT_EQ(report["states"], (nlohmann::json{{"available", 2}, {"missing", 1}}));
    const nlohmann::json links = Json({"--json", "links", document_})["links"];
    for (const AssetCase& asset : kAssets) {
      SCOPED_TRACE(asset.id);
      const Expected& expected = mode.expected.at(asset.id);
      const nlohmann::json row = RowOf(report["links"], asset.id);
      ASSERT_TRUE(row.is_object()) << report;
      EXPECT_EQ(row["checked"], true);
      EXPECT_EQ(row["before"]["state_name"], "available");
      EXPECT_EQ(row["before"]["status"], "normal");
      EXPECT_EQ(row["after"]["state_name"], expected.state);
      EXPECT_EQ(row["after"]["status"], expected.status);
      EXPECT_EQ(row["stamp_changed"], expected.stampChanged);
      EXPECT_EQ(row["updated"], expected.updated);
      EXPECT_EQ(row["downloaded"], expected.updated);
      EXPECT_GE(StateRequests(asset.id), 1) << "asked the service";
      EXPECT_EQ(RenditionRequests(asset.id), expected.updated ? 1 : 0) << "content fetched only for an update";
      if (expected.updated) {
        ASSERT_TRUE(row.contains("file")) << row;
        EXPECT_EQ(vctest::TempFolder::readFile(row["file"].get<std::string>()), "new rendition of " + std::string(asset.id));
      }
      // Saved: a new session reads the same state and status.
      const nlohmann::json saved = RowOf(links, asset.id);
      EXPECT_EQ(saved["state_name"], expected.state) << saved;
      EXPECT_EQ(saved["status"], expected.status) << saved;
    }
  }
}

TEST_F(VchostUpdateWatchTest, AWatchOfTenSecondsAsksTheServiceOncePerIntervalPerLink) {
  ASSERT_NO_FATAL_FAILURE(Prepare());
  Run({"--json", "watch", document_, "--for", "10"});
  ASSERT_EQ(last_.exitCode, 0) << last_.standardOutput << last_.standardError;
  for (const AssetCase& asset : kAssets) {
    // Asked at about 0, 3, 6 and 9 seconds: the host's requests once a
    // second are refused by the interval, not sent.
    EXPECT_GE(StateRequests(asset.id), 3) << asset.id;
    EXPECT_LE(StateRequests(asset.id), 4) << asset.id;
  }
  std::vector<nlohmann::json> events;
  std::istringstream lines(last_.standardOutput);
  for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line, nullptr, false));
  ASSERT_GE(events.size(), 2u) << last_.standardOutput;
  EXPECT_EQ(events.front()["event"], "start");
  EXPECT_EQ(events.front()["interval"], kInterval);
  EXPECT_EQ(events.back()["event"], "end");
  EXPECT_EQ(events.back()["reason"], "time");
  EXPECT_GE(events.back()["elapsed"].get<double>(), 10.0);
  EXPECT_EQ(events.back()["changes"], 0) << "nothing changed at the service";
  // The host's idle requests that queued a check: once per interval per link.
  const std::size_t assets = std::size(kAssets);
  EXPECT_GE(events.back()["checks_queued"].get<std::size_t>(), 3 * assets) << events.back();
  EXPECT_LE(events.back()["checks_queued"].get<std::size_t>(), 4 * assets) << events.back();
}

TEST_F(VchostUpdateWatchTest, AChangeAtTheServiceIsReportedWithinTheIntervalAndUpdatedOnlyWithUpdate) {
  enum class Mode { kWatchOnly, kUpdate, kUpdateFails };
  for (const Mode mode : {Mode::kWatchOnly, Mode::kUpdate, Mode::kUpdateFails}) {
    const bool update = mode != Mode::kWatchOnly;
    const bool fails = mode == Mode::kUpdateFails;
    SCOPED_TRACE(!update ? "without --update" : fails ? "--update, the new rendition cannot be had" : "--update");
    ASSERT_NO_FATAL_FAILURE(Prepare());
    if (fails) {
      korvex_sim::Fault failing;
      failing.status = 503;
      failing.pathPrefix = "/api/v4/media/CHANGED/thul/";
      failing.times = -1;
      ASSERT_NE(simulator_->AddFault(failing), 0u);
    }
    RunningWatch watch;
    StartWatch(watch, update ? std::vector<std::string>{"--update"} : std::vector<std::string>{});
    ASSERT_TRUE(watch.Await([](const nlohmann::json& event) { return IsEvent(event, "start"); }))
        << vctest::TempFolder::readFile(watch.errors);
    ASSERT_TRUE(AwaitStateRequests(1, true)) << "the first round of checks";
    const auto changedAt = std::chrono::system_clock::now();
    ASSERT_TRUE(simulator_->ChangeAsset("CHANGED", [](korvex_sim::Asset& asset) {
      asset.dateModified = "2024-06-02T08:30:00Z";
      asset.lowResolution = "new rendition of CHANGED";
    }));
    const int link = links_["CHANGED"];
    const std::optional<nlohmann::json> change = watch.Await([link](const nlohmann::json& event) {
      return IsEvent(event, "change") && event["link"] == link;
    });
    ASSERT_TRUE(change.has_value()) << vctest::TempFolder::readFile(watch.output);
    EXPECT_EQ((*change)["before"]["status"], "normal");
    EXPECT_EQ((*change)["after"]["status"], "out of date");
    EXPECT_EQ((*change)["stamp_changed"], true);
    const auto reportedAt = ParseTime((*change)["time"].get<std::string>());
    EXPECT_LE(reportedAt - changedAt, std::chrono::seconds(kInterval) + 1500ms) << "reported within the interval";
    const std::optional<nlohmann::json> updated = watch.Await(
        [link](const nlohmann::json& event) { return IsEvent(event, "update") && event["link"] == link; },
        update ? 20s : 1s);
    EXPECT_EQ(updated.has_value(), update);
    if (updated && !fails) {
      EXPECT_EQ((*updated)["updated"], true);
      EXPECT_EQ((*updated)["after"]["status"], "normal");
    }
    if (updated && fails) {
      // The update says why it did not take the new content.
      EXPECT_EQ((*updated)["updated"], false) << *updated;
      EXPECT_EQ((*updated)["after"]["status"], "out of date") << *updated;
      EXPECT_NE((*updated).value("error", "").find("could not be fetched: HTTP 503"), std::string::npos) << *updated;
    }
    watch.process.sendSignal(SIGINT);
    const auto status = watch.process.waitForExit(30s);
    ASSERT_TRUE(status.has_value()) << "the watch did not end on SIGINT";
    EXPECT_EQ(status->exitCode(), 0) << vctest::TempFolder::readFile(watch.errors);
    if (fails) {
      EXPECT_GE(RenditionRequests("CHANGED"), 1);
    } else {
      EXPECT_EQ(RenditionRequests("CHANGED"), update ? 1 : 0);
    }
    const nlohmann::json saved = RowOf(Json({"--json", "links", document_})["links"], "CHANGED");
    EXPECT_EQ(saved["status"], update && !fails ? "normal" : "out of date") << saved;
  }
}

// The JSON values that a vchost --json run printed, in order.
std::vector<nlohmann::json> Values(const std::string& output) {
  std::vector<nlohmann::json> values;
  std::istringstream in(output);
  while ((in >> std::ws) && in.peek() != EOF) {
    nlohmann::json value;
    try {
      in >> value;
    } catch (const nlohmann::json::exception& error) {
      ADD_FAILURE() << error.what() << "\n" << output;
      break;
    }
    values.push_back(std::move(value));
  }
  return values;
}

// The host updates a link set to update automatically as soon as a check
// finds its resource changed, one undo step per update, downloading and
// logging as a manual update does; a manual link is only marked. A watch
// without --update shows both, an update reports the automatic one as
// updated automatically, and a check-only update changes no link.
TEST_F(VchostUpdateWatchTest, AnAutomaticLinkIsUpdatedByTheCheckThatFindsItChangedAManualOneOnlyMarked) {
  enum class Mode { kWatch, kUpdate, kCheckOnly };
  for (const Mode mode : {Mode::kWatch, Mode::kUpdate, Mode::kCheckOnly}) {
    SCOPED_TRACE(mode == Mode::kWatch ? "watch" : mode == Mode::kUpdate ? "update" : "update --check-only");
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_EQ(Run({"autoupdate", document_, "--on", std::to_string(links_["CHANGED"])}).exitCode, 0) << last_.standardError;
    fs::create_directories(home_->DocumentsFolder());  // where the logs go; never made by the connector
    ASSERT_EQ(Run({"prefs", "http-logging", "on"}).exitCode, 0) << last_.standardError;
    ApplyChanges();
    ASSERT_TRUE(simulator_->ChangeAsset("SAME", [](korvex_sim::Asset& asset) {
      asset.dateModified = "2024-06-02T08:30:00Z";
      asset.lowResolution = "new rendition of SAME";
    }));
    simulator_->ClearJournal();
    const std::string first = mode == Mode::kWatch  ? "watch " + document_ + " --for 5"
                              : mode == Mode::kUpdate ? "update " + document_
                                                      : "update " + document_ + " --check-only";
    last_ = vctest::RunVchostWithInput({"--json", "run", "-", "--keep-going"}, scratch(),
                                       first + "\nlinks " + document_ + "\nundo " + document_ + "\nlinks " + document_ + "\n");
    const std::vector<nlohmann::json> values = Values(last_.standardOutput);
    const std::string automatic = "CHANGED";
    const std::string manual = "SAME";
    // The last change the watch printed for each link, the update's report,
    // and the two link lists (before and after the undo).
    nlohmann::json lastChange[2];
    nlohmann::json report;
    std::vector<nlohmann::json> lists;
    for (const nlohmann::json& value : values) {
      if (!value.is_object()) continue;
      if (IsEvent(value, "change")) {
        if (value["link"] == links_[automatic]) lastChange[0] = value;
        if (value["link"] == links_[manual]) lastChange[1] = value;
      }
      if (IsEvent(value, "update")) ADD_FAILURE() << "no --update was given: " << value;
      if (value.contains("check_only")) report = value;
      if (!value.contains("event") && value.contains("links") && !value.contains("check_only")) lists.push_back(value["links"]);
    }
    ASSERT_EQ(lists.size(), 2u) << last_.standardOutput << last_.standardError;
    EXPECT_EQ(RowOf(lists[0], "DELETED")["status"], "missing");
    if (mode == Mode::kCheckOnly) {
      // The undo found nothing to take back: no link changed.
      EXPECT_NE(last_.standardError.find("nothing to undo"), std::string::npos) << last_.standardError;
      EXPECT_EQ(RowOf(report["links"], automatic)["after"]["status"], "out of date") << report;
      EXPECT_EQ(RowOf(report["links"], automatic)["updated"], false) << report;
      for (const nlohmann::json& list : lists) {
        EXPECT_EQ(RowOf(list, automatic)["status"], "out of date");
        EXPECT_EQ(RowOf(list, manual)["status"], "out of date");
      }
      EXPECT_EQ(RenditionRequests(automatic), 0);
      EXPECT_EQ(RenditionRequests(manual), 0);
      continue;
    }
    ASSERT_EQ(last_.exitCode, 0) << last_.standardError;
    EXPECT_EQ(RowOf(lists[0], automatic)["status"], "normal") << "brought up to date by the host";
    EXPECT_EQ(RenditionRequests(automatic), 1) << "the new content was fetched, once";
    EXPECT_NE(vctest::TempFolder::readFile(home_->DocumentsFolder() / "VCHTTPDownload.log").find("/thul/CHANGED.jpg"),
              std::string::npos)
        << "logged like a manual update";
    if (mode == Mode::kUpdate) {
      const nlohmann::json row = RowOf(report["links"], automatic);
      EXPECT_EQ(row["updated"], true) << row;
      EXPECT_EQ(row["automatic"], true) << row;
      EXPECT_EQ(row["after"]["status"], "normal") << row;
      EXPECT_EQ(report["updated"], 2) << "the automatic link and, by the update itself, the manual one";
      EXPECT_EQ(RowOf(report["links"], manual)["automatic"], nullptr);
      continue;
    }
    ASSERT_TRUE(lastChange[0].is_object()) << last_.standardOutput;
    EXPECT_EQ(lastChange[0]["after"]["status"], "normal");
    EXPECT_EQ(lastChange[0]["stamp_changed"], true);
    ASSERT_TRUE(lastChange[1].is_object()) << last_.standardOutput;
    EXPECT_EQ(lastChange[1]["after"]["status"], "out of date") << "a manual link is only marked";
    EXPECT_EQ(RowOf(lists[0], manual)["status"], "out of date");
    EXPECT_EQ(RenditionRequests(manual), 0);
    // One undo step per update: the undo gives the link its old stamp again.
    EXPECT_EQ(RowOf(lists[1], automatic)["status"], "out of date") << lists[1];
  }
}

// Checks that change no link: a preflight's, and any check that finds the
// service failing for now. An automatic link whose resource changed is only
// shown out of date by them, and its content is not fetched.
TEST_F(VchostUpdateWatchTest, APreflightAndATransientFailureLeaveAnAutomaticLinkAlone) {
  ASSERT_NO_FATAL_FAILURE(Prepare());
  ASSERT_EQ(Run({"autoupdate", document_, "--on", std::to_string(links_["CHANGED"])}).exitCode, 0) << last_.standardError;
  ApplyChanges();
  simulator_->ClearJournal();
  const nlohmann::json preflight = Json({"--json", "preflight", document_, "--check"});
  EXPECT_EQ(last_.exitCode, 3) << last_.standardOutput << last_.standardError;
  bool outOfDate = false;
  for (const nlohmann::json& problem : preflight.value("problems", nlohmann::json::array()))
    outOfDate |= problem["link"] == links_["CHANGED"] && problem["problem"] == "out-of-date";
  EXPECT_TRUE(outOfDate) << preflight;
  EXPECT_EQ(StateRequests("CHANGED"), 1) << "the preflight checked it";
  EXPECT_EQ(RenditionRequests("CHANGED"), 0) << "and fetched nothing";
  nlohmann::json list = Json({"--json", "links", document_});
  EXPECT_EQ(RowOf(list["links"], "CHANGED")["status"], "out of date") << list;

  // The resource is known changed; now the service fails for a while. The
  // checks of an update find a server error, not content to take.
  korvex_sim::Fault failing;
  failing.kind = korvex_sim::FaultKind::Status;
  failing.status = 503;
  failing.pathPrefix = "/api/v4/media/CHANGED/";
  failing.times = -1;
  ASSERT_NE(simulator_->AddFault(failing), 0u);
  simulator_->ClearJournal();
  const nlohmann::json update = Json({"--json", "update", document_});
  EXPECT_GE(StateRequests("CHANGED"), 1) << update;
  EXPECT_EQ(RenditionRequests("CHANGED"), 0) << "no automatic update of content that cannot be had";
  EXPECT_EQ(RowOf(update["links"], "CHANGED")["after"]["status"], "server error") << update;
  EXPECT_NE(RowOf(update["links"], "CHANGED")["updated"], true) << update;
  list = Json({"--json", "links", document_});
  EXPECT_EQ(RowOf(list["links"], "CHANGED")["status"], "server error") << list;
  EXPECT_EQ(RowOf(list["links"], "SAME")["status"], "normal") << list;
}

TEST_F(VchostUpdateWatchTest, SigtermInTheMiddleOfChecksEndsTheWatchCleanlyWithTheDocumentSaved) {
  ASSERT_NO_FATAL_FAILURE(Prepare());
  ASSERT_TRUE(simulator_->RemoveAsset("DELETED"));
  // Every state request waits a while, so the signal finds the checks running.
  korvex_sim::Fault slow;
  slow.kind = korvex_sim::FaultKind::Delay;
  slow.pathPrefix = "/api/v4/media/";
  slow.times = -1;
  slow.duration = 1500ms;
  ASSERT_NE(simulator_->AddFault(slow), 0u);
  RunningWatch watch;
  StartWatch(watch, {});
  ASSERT_TRUE(AwaitStateRequests(1, false)) << vctest::TempFolder::readFile(watch.errors);
  const auto signalled = std::chrono::steady_clock::now();
  ASSERT_TRUE(watch.process.sendSignal(SIGTERM));
  const auto status = watch.process.waitForExit(30s);
  ASSERT_TRUE(status.has_value()) << "the watch did not end on SIGTERM";
  EXPECT_LT(std::chrono::steady_clock::now() - signalled, 10s);
  EXPECT_TRUE(status->exitedNormally()) << status->describe();
  EXPECT_EQ(status->exitCode(), 0) << vctest::TempFolder::readFile(watch.errors);
  // The fixture's service refuses every renewal (it has no OAuth client), so
  // the deleted asset's 404 makes the connector ask for tokens again, and
  // vchost, standing in for the panel, ends with the hint to sign in.
  std::string errors = vctest::TempFolder::readFile(watch.errors);
  const std::string hint = "vchost: sign in again: vchost signin " + simulator_->HttpBaseURL() + "/\n";
  if (const auto at = errors.find(hint); at != std::string::npos) errors.erase(at, hint.size());
  EXPECT_EQ(errors, "") << "no error, no leak";
  const std::vector<nlohmann::json> events = Events(watch.output);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back()["event"], "end");
  EXPECT_EQ(events.back()["reason"], "SIGTERM");
  EXPECT_EQ(events.back()["saved"], true);
  // The checks that were running were applied and saved; nothing but the
  // document is left in its folder.
  const nlohmann::json links = Json({"--json", "links", document_});
  ASSERT_EQ(last_.exitCode, 0) << last_.standardError;
  EXPECT_EQ(RowOf(links["links"], "DELETED")["state_name"], "missing") << links;
  EXPECT_EQ(RowOf(links["links"], "SAME")["state_name"], "available") << links;
  for (const auto& entry : fs::directory_iterator(home_->path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(entry.is_directory() || name == "assets.vcdoc" || name.starts_with("vchost.") || name.starts_with("watch."))
        << name;
  }
}

// A pseudo-terminal whose slave a child takes as a file: what the child
// writes there is read back from the master.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ >= 0 && (grantpt(master_) != 0 || unlockpt(master_) != 0)) Close();
  }
  ~PseudoTerminal() { Close(); }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  bool IsOpen() const { return master_ >= 0; }
  std::string SlavePath() const { return IsOpen() ? ptsname(master_) : ""; }
  // Everything written so far (the child has ended, or it waits no longer).
  std::string Drain() {
    std::string text;
    pollfd ready{master_, POLLIN, 0};
    char buffer[4096];
    while (poll(&ready, 1, 100) > 0 && (ready.revents & POLLIN) != 0) {
      const ssize_t count = read(master_, buffer, sizeof buffer);
      if (count <= 0) break;
      text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
  }

 private:
  void Close() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }
  int master_ = -1;
};

TEST_F(VchostUpdateWatchTest, UpdateShowsItsProgressOnStandardErrorOnlyWhenThatIsATerminal) {
  ASSERT_NO_FATAL_FAILURE(Prepare());
  PseudoTerminal terminal;
  ASSERT_TRUE(terminal.IsOpen()) << "no pseudo-terminal: " << std::strerror(errno);
  for (const bool onTerminal : {false, true}) {
    SCOPED_TRACE(onTerminal ? "standard error on a terminal" : "standard error in a file");
    const fs::path errors = onTerminal ? fs::path(terminal.SlavePath()) : home_->path() / "update.err";
    vctest::ProcessRunner process;
    process.start({vctest::VchostProgram(), "update", document_, "--check-only"}, home_->path() / "update.out", errors);
    // The terminal is read while the command runs, so it never blocks on a full one.
    std::string shown;
    std::optional<vctest::ProcessRunner::ExitStatus> status;
    for (int turn = 0; turn < 600 && !status; ++turn) {
      if (onTerminal) shown += terminal.Drain();
      status = process.waitForExit(100ms);
    }
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->exitCode(), 0);
    shown += onTerminal ? terminal.Drain() : vctest::TempFolder::readFile(errors);
    EXPECT_EQ(shown.find("checked 3 of 3") != std::string::npos, onTerminal) << shown;
    EXPECT_EQ(vctest::TempFolder::readFile(home_->path() / "update.out").find("checked 3 of 3"), std::string::npos)
        << "progress never goes to standard output";
  }
}

TEST_F(VchostUpdateWatchTest, UsageErrorsChangeNothing) {
  ASSERT_NO_FATAL_FAILURE(Prepare());
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  for (const Case& testCase : std::vector<Case>{
           {{"update"}, "update takes the document file"},
           {{"update", document_, document_}, "update takes the document file"},
           {{"update", document_, "--update"}, "unknown option --update for update"},
           {{"watch", document_, "--for"}, "--for needs a value"},
           {{"watch", document_, "--for", "0"}, "watch --for takes a number of seconds"},
           {{"watch", document_, "--for", "-3"}, "watch --for takes a number of seconds"},
           {{"watch", document_, "--for", "ten"}, "watch --for takes a number of seconds"},
           {{"watch", document_, "--for", "nan"}, "watch --for takes a number of seconds"},
           {{"watch", document_, "--for", "1e9"}, "watch --for takes a number of seconds"},
           {{"watch", document_, "--for", "2", "--for", "3"}, "--for is given more than once"},
           {{"watch", "--for", "2"}, "watch takes the document file"},
           {{"watch", document_, "--check-only"}, "unknown option --check-only for watch"},
       }) {
    EXPECT_EQ(Run(testCase.arguments).exitCode, 2) << testCase.message;
    EXPECT_NE(last_.standardError.find(testCase.message), std::string::npos) << last_.standardError;
  }
  EXPECT_TRUE(simulator_->Journal().empty()) << "no check was made";
  EXPECT_EQ(Run({"update", (home_->path() / "none.vcdoc").string()}).exitCode, 1);
  EXPECT_NE(last_.standardError.find("vchost: update: "), std::string::npos) << last_.standardError;
}

}  // namespace
