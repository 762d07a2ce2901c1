// vchost watch DOC [--for SECONDS] [--update]: the host as it runs for a
// designer. The document stays open, with the host's idle state checks on
// for its http and https link resources (about once a second the idle host
// asks each for a queued state check, and each resource's state updater
// decides by its status interval which checks really run). Every change is printed as it is applied. With
// --update a link whose content went out of date is brought up to date.
// The watch ends at its time bound, or on SIGINT or SIGTERM: no check is
// queued any more, those running finish and are applied, and the document is
// saved (to a temporary file, then renamed).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>

#include <nlohmann/json.hpp>

#include "Commands.h"
#include "CommandText.h"
#include "ErrorUtils.h"
#include "IDataBase.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceHandler.h"
#include "ILinkResourceInfo.h"
#include "ILinkUtils.h"
#include "ISession.h"
#include "IVCProperties.h"
#include "InterfacePtr.h"
#include "JSONOutput.h"
#include "OpenDocuments.h"
#include "StopSignals.h"
#include "UtilsBoss.h"
#include "WebLinkStates.h"

namespace vchost_app {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The longest the loop goes without looking at the stop flag and the links.
constexpr auto kSlice = 100ms;
// The longest time bound --for takes: a year.
constexpr double kLongestWatch = 366.0 * 24 * 3600;

struct WatchArguments {
  std::string document;
  std::optional<double> seconds;
  bool update = false;
};

bool ParseSeconds(const std::string& text, double& seconds) {
  std::size_t used = 0;
  try {
    seconds = std::stod(text, &used);
  } catch (...) {
    return false;
  }
  return used == text.size() && std::isfinite(seconds) && seconds > 0 && seconds <= kLongestWatch;
}

bool ParseWatchArguments(const CommandArguments& args, WatchArguments& parsed, std::string& why) {
  if (args.words.size() != 1) {
    why = "watch takes the document file and optionally --for SECONDS and --update";
    return false;
  }
  parsed.document = args.words[0];
  parsed.update = args.Has("--update");
  if (const std::optional<std::string> value = args.Value("--for")) {
    double seconds = 0;
    if (!ParseSeconds(*value, seconds)) {
      why = "watch --for takes a number of seconds above 0, at most a year";
      return false;
    }
    parsed.seconds = seconds;
  }
  return true;
}

// "1 change", "3 changes".
std::string Count(std::size_t count, const char* singular, const char* plural) {
  return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

// Seconds as a person writes them: "8", "2.5".
std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

// The wall-clock time now, ISO 8601 in UTC to the millisecond.
std::string TimeNow() { return IsoTimeMilliseconds(std::chrono::system_clock::now()); }

class Watch {
 public:
  Watch(vchost::HostSession& session, IDataBase* document, const WatchArguments& arguments, bool json)
      : session_(session), document_(document), arguments_(arguments), json_(json) {}

  // The command's exit status.
  int Run() {
    const WebLinks links = ReadWebLinks(document_);
    resources_ = links.resources;
    shown_ = links.links;
    started_ = Clock::now();
    EmitStart();
    session_.StartIdleStateChecks(document_, resources_, [this](bool asked) { CountQueuedChecks(asked); });
    const std::string reason = WatchUntilStopped();
    // No new check starts; those running end and are applied with whatever
    // else is pending, then the document is saved.
    session_.StopIdleStateChecks();
    CancelQueuedJobsOf(document_);
    session_.RunUntilIdle();
    ShowChanges();
    std::string error;
    const bool saved = SaveIfChanged(session_, document_, error);
    EmitEnd(reason, saved);
    if (!saved) {
      ReportError("watch", error);
      return 1;
    }
    return 0;
  }

 private:
  // Runs the host's main loop in slices, its idle checks on, and shows the
  // changes after each slice, until the time bound or a stop signal. Returns
  // why it stopped: "time" or the signal's name.
  std::string WatchUntilStopped() {
    const Clock::time_point end = arguments_.seconds
                                      ? started_ + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(*arguments_.seconds))
                                      : Clock::time_point::max();
    for (;;) {
      if (const int signal = StopSignals::Received(); signal != 0) return StopSignalName(signal);
      const Clock::time_point now = Clock::now();
      if (now >= end) return "time";
      session_.RunUntilIdleOrDeadline(std::min(now + kSlice, end));
      ShowChanges();
    }
  }

  void EmitStart() {
    // What decides which of the requests become checks, for the reader.
    InterfacePtr<IVCProperties> properties(GetExecutionContextSession(), UseDefaultIID());
    const nlohmann::json interval = properties ? nlohmann::json(properties->GetLinkStatusInterval()) : nullptr;
    Emit({{"event", "start"},
          {"document", arguments_.document},
          {"links", shown_.size()},
          {"resources", resources_.size()},
          {"interval", interval}},
         "Watching " + vchost::OneLine(arguments_.document) + ": " + Count(shown_.size(), "link", "links") +
             ", each checked at most every " + PlainText(interval) + " s" +
             (arguments_.seconds ? ", for " + SecondsText(*arguments_.seconds) + " s" : "") +
             "; SIGINT or SIGTERM ends it; times in UTC");
  }

  void EmitEnd(const std::string& reason, bool saved) {
    const double elapsed = Elapsed();
    Emit({{"event", "end"},
          {"reason", reason},
          {"elapsed", elapsed},
          {"changes", changes_},
          {"checks_queued", checksQueued_},
          {"updated", updated_},
          {"saved", saved}},
         "Watch ended (" + (reason == "time" ? std::string("time bound") : reason) + ") after " +
             SecondsText(std::round(elapsed * 10) / 10) + " s: " + Count(changes_, "change", "changes") + ", " +
             Count(checksQueued_, "check", "checks") + " queued, " + Count(updated_, "link", "links") + " updated" +
             (saved ? "; document saved" : ""));
  }

  double Elapsed() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }

  // Called around each round of the host's requests for checks: a
  // resource's last check time moves exactly when its updater queued a
  // check (a request within the status interval, or while a check is queued
  // already, leaves it).
  void CountQueuedChecks(bool asked) {
    std::vector<uint64> times;
    times.reserve(resources_.size());
    for (UID resource : resources_) {
      InterfacePtr<ILinkResourceInfo> info(document_, resource, UseDefaultIID());
      times.push_back(info ? info->GetLastCheckTime() : 0);
    }
    if (asked) {
      for (std::size_t index = 0; index < times.size() && index < lastCheckTimes_.size(); ++index)
        if (times[index] != lastCheckTimes_[index]) ++checksQueued_;
    }
    lastCheckTimes_ = std::move(times);
  }

  // One line on standard output: the event as compact JSON with --json, else `text`.
  void Emit(nlohmann::json event, const std::string& text) {
    if (json_) {
      event["time"] = TimeNow();
      if (!event.contains("elapsed")) event["elapsed"] = Elapsed();
      std::printf("%s\n", event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    } else {
      std::printf("%s\n", text.c_str());
    }
    std::fflush(stdout);
  }

  // Prints each link whose state, status, stamp or URI changed since it was
  // last shown; with --update, brings out-of-date links up to date.
  void ShowChanges() {
    std::vector<WebLinkState> current = shown_;
    RereadWebLinks(document_, current);
    for (std::size_t index = 0; index < current.size(); ++index) {
      if (!current[index].DiffersFrom(shown_[index])) continue;
      ShowChange(shown_[index], current[index]);
      shown_[index] = current[index];
      // After a stop nothing more is fetched: a download would end at once.
      if (arguments_.update && StopSignals::Received() == 0 && current[index].status == ILinkUtils::kLinkOutOfDate)
        Update(shown_[index]);
    }
  }

  void ShowChange(const WebLinkState& before, const WebLinkState& after) {
    ++changes_;
    std::string text = TimeNow().substr(11, 12) + " link " + std::to_string(before.link) + " " +
                       vchost::OneLine(before.name) + ": " + WebLinkStateText(before) + " -> " + WebLinkStateText(after);
    if (after.stamp != before.stamp) text += ", stamp changed";
    if (after.uri != before.uri) text += ", now " + vchost::OneLine(after.uri);
    Emit({{"event", "change"},
          {"link", before.link},
          {"resource", before.resource},
          {"name", before.name},
          {"uri", after.uri},
          {"before", WebLinkStateJSON(before)},
          {"after", WebLinkStateJSON(after)},
          {"stamp_changed", after.stamp != before.stamp}},
         text);
  }

  // The content fetched through the resource's handler, whose failure says
  // why; false with `why` set (possibly empty) when it could not be had.
  bool FetchContent(const WebLinkState& link, std::string& why) {
    InterfacePtr<ILinkManager> manager = LinkManagerOf(document_);
    InterfacePtr<ILinkResource> resource(document_, link.resource, UseDefaultIID());
    InterfacePtr<ILinkResourceHandler> handler(manager && resource ? manager->QueryResourceHandler(link.resource) : nullptr);
    const UIDRef resourceRef(document_, link.resource);
    IDFile file;
    if (!handler || !handler->CanEnsureLocalFile(resourceRef, resource->GetURI()) ||
        handler->EnsureLocalFile(resourceRef, resource->GetURI(), file) == kSuccess)
      return true;  // the update itself tells
    why = ErrorUtils::PMGetGlobalErrorString().GetUTF8String();
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return false;
  }

  void Update(WebLinkState& link) {
    InterfacePtr<ILinkUtils> utilities(UtilsBoss::QueryUtils<ILinkUtils>());
    UIDRef updated;
    std::string why;
    const bool done = utilities && FetchContent(link, why) &&
                      utilities->UpdateLink(UIDRef(document_, link.link), kFalse, updated) == kSuccess;
    WebLinkState before = link;
    std::vector<WebLinkState> reread{link};
    RereadWebLinks(document_, reread);
    link = reread.front();
    if (done) ++updated_;
    const std::string failure = "its content could not be fetched" + (why.empty() ? std::string() : ": " + why);
    nlohmann::json event{{"event", "update"}, {"link", link.link}, {"updated", done}, {"after", WebLinkStateJSON(link)}};
    if (!done) event["error"] = failure;
    Emit(event, TimeNow().substr(11, 12) + " link " + std::to_string(link.link) + " " + vchost::OneLine(link.name) +
                    (done ? ": updated, " + WebLinkStateText(link) : ": not updated, " + vchost::OneLine(failure)));
  }

  vchost::HostSession& session_;
  IDataBase* document_;  // open in the session for the whole watch
  const WatchArguments& arguments_;
  const bool json_;
  std::vector<UID> resources_;
  std::vector<uint64> lastCheckTimes_;  // of resources_, before the current round of requests
  std::vector<WebLinkState> shown_;  // each link as last printed
  Clock::time_point started_;
  std::size_t changes_ = 0;
  std::size_t checksQueued_ = 0;
  std::size_t updated_ = 0;
};

}  // namespace

int RunWatchCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  WatchArguments parsed;
  std::string why;
  if (!ParseWatchArguments(args, parsed, why)) {
    ReportError("usage", why);
    return 2;
  }
  std::string error;
  IDataBase* document = UseDocument(session, parsed.document, error);
  if (document == nullptr) {
    ReportError("watch", error);
    return 1;
  }
  // From here a stop signal ends the watch cleanly instead of the process.
  StopSignals signals;
  return Watch(session, document, parsed, json).Run();
}

}  // namespace vchost_app
