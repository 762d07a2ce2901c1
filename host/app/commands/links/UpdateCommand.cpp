// vchost update DOC [--check-only]: checks every http and https link resource
// of the document on the work manager's threads (a queued check through
// each resource's state updater), waits until every check is applied, then,
// unless --check-only, brings the links whose content is out of date up to
// date, and saves the document.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "AutomaticLinkUpdates.h"
#include "Commands.h"
#include "GoneCachedFiles.h"
#include "ErrorUtils.h"
#include "IDataBase.h"
#include "ILinkManager.h"
#include "ILinkResourceHandler.h"
#include "IHTTPLinkResourceCache.h"
#include "ILink.h"
#include "ILinkResource.h"
#include "ILinkUtils.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "JSONOutput.h"
#include "CommandText.h"
#include "OpenDocuments.h"
#include "StopSignals.h"
#include "UtilsBoss.h"
#include "WebLinkStates.h"

namespace vchost_app {
namespace {

struct UpdateArguments {
  std::string document;
  bool checkOnly = false;
};

bool ParseUpdateArguments(const CommandArguments& args, UpdateArguments& parsed) {
  if (args.words.size() != 1) return false;
  parsed.document = args.words[0];
  parsed.checkOnly = args.Has("--check-only");
  return true;
}

// Runs the main loop until every check is applied. While standard error is
// a terminal, "checked N of M" there shows how far the checks are. SIGINT or
// SIGTERM (`StopSignals`) ends the wait early: no queued check starts, those
// running end (each within the state bound, whatever the server does) and
// are applied. Returns the signal that stopped it, or 0.
int AwaitChecks(vchost::HostSession& session, IDataBase* document, std::size_t queued) {
  const bool progress = queued > 0 && isatty(STDERR_FILENO) == 1;
  const AsyncWorkJobList jobs = UnfinishedJobsOf(document);
  int stopped = 0;
  for (;;) {
    const bool idle = session.RunUntilIdleOrDeadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(200));
    if (progress) {
      std::size_t open = 0;
      for (const AsyncWorkJobRef& job : jobs) open += job->IsFinished() ? 0 : 1;
      const std::size_t checked = queued > open ? queued - open : 0;
      std::fprintf(stderr, "\rchecked %zu of %zu", checked, queued);
      std::fflush(stderr);
    }
    if (idle) break;
    stopped = StopSignals::Received();
    if (stopped != 0) {
      CancelQueuedJobsOf(document);
      session.RunUntilIdle();
      break;
    }
  }
  if (progress) std::fprintf(stderr, "\n");
  return stopped;
}

// The link's content brought up to date with its resource; its report's
// "updated", "downloaded" and "file" members, "error" when it failed.
void UpdateContent(IDataBase* document, const WebLinkState& link, IHTTPLinkResourceCache* cache, nlohmann::json& row) {
  InterfacePtr<ILinkUtils> utilities(UtilsBoss::QueryUtils<ILinkUtils>());
  InterfacePtr<ILinkResource> resource(document, link.resource, UseDefaultIID());
  if (!utilities || !resource) {
    row["error"] = "the link cannot be updated";
    return;
  }
  // The cache names a file after the content's stamp, so new content is
  // not in the cache until the update fetched it.
  const bool cachedBefore = cache != nullptr && cache->IsCached(resource.get());
  // The content is fetched first through the resource's handler, whose
  // failure says why; the update then takes the file it left.
  InterfacePtr<ILinkManager> manager = LinkManagerOf(document);
  InterfacePtr<ILinkResourceHandler> handler(manager ? manager->QueryResourceHandler(link.resource) : nullptr);
  const UIDRef resourceRef(document, link.resource);
  IDFile file;
  if (handler && handler->CanEnsureLocalFile(resourceRef, resource->GetURI()) &&
      handler->EnsureLocalFile(resourceRef, resource->GetURI(), file) != kSuccess) {
    const std::string why = ErrorUtils::PMGetGlobalErrorString().GetUTF8String();
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    row["error"] = "the content could not be fetched" + (why.empty() ? std::string() : ": " + why);
    return;
  }
  UIDRef updated;
  const ErrorCode result = utilities->UpdateLink(UIDRef(document, link.link), kFalse, updated);
  if (result != kSuccess) {
    row["error"] = result == ILinkUtils::kLinkNotUpdatedError ? "the content could not be fetched" : "the link cannot be updated";
    return;
  }
  row["updated"] = true;
  row["downloaded"] = !cachedBefore;
  if (cache != nullptr && cache->IsCached(resource.get())) row["file"] = cache->GetCachedFile(resource.get()).GetPath();
}

// Each link's own stamp (the one its content came with), by link UID.
std::map<UID, WideString> LinkStamps(IDataBase* document, const std::vector<WebLinkState>& links) {
  std::map<UID, WideString> stamps;
  for (const WebLinkState& link : links) {
    InterfacePtr<ILink> object(document, link.link, UseDefaultIID());
    if (object) stamps[link.link] = object->GetResourceStamp();
  }
  return stamps;
}

// True when the host brought the automatic link up to date while its
// resource's check was applied: it took a new stamp during the checks.
bool UpdatedAutomatically(IDataBase* document, UID link, const std::map<UID, WideString>& stampsBefore) {
  InterfacePtr<ILink> object(document, link, UseDefaultIID());
  const auto before = stampsBefore.find(link);
  return object && object->GetAutoUpdate() == 1 && before != stampsBefore.end() &&
         object->GetResourceStamp() != before->second;
}

void PrintPlain(const nlohmann::json& report) {
  for (const nlohmann::json& row : report["links"]) {
    std::string line = "link " + PlainText(row["link"]) + " " + vchost::OneLine(PlainText(row["name"])) + ": " +
                       PlainText(row["before"]["state_name"]) + ", " + PlainText(row["before"]["status"]) + " -> " +
                       PlainText(row["after"]["state_name"]) + ", " + PlainText(row["after"]["status"]);
    if (row.contains("unchecked")) line += " (not checked: " + PlainText(row["unchecked"]) + ")";
    if (row["stamp_changed"].get<bool>()) line += ", stamp changed";
    if (row.value("automatic", false)) {
      line += ", updated automatically";
    } else if (row["updated"].get<bool>()) {
      line += row["downloaded"].get<bool>() ? ", updated (new content downloaded)" : ", updated";
    }
    std::printf("%s\n", line.c_str());
    if (row.contains("file")) std::printf("  file: %s\n", vchost::OneLine(PlainText(row["file"])).c_str());
    if (row.contains("error")) ReportError("update", "link " + PlainText(row["link"]) + ": " + PlainText(row["error"]));
  }
  std::string counts;
  for (const auto& [name, count] : report["states"].items()) {
    counts += (counts.empty() ? "" : ", ") + std::to_string(count.get<int>()) + " " + name;
  }
  std::printf("%zu links, %d resources checked: %s; %d updated\n", report["links"].size(), report["checked"].get<int>(),
              counts.empty() ? "none" : counts.c_str(), report["updated"].get<int>());
}

// The rows of the links after their checks: each one's state before and
// after, why it was not checked, and its update (not with `checkOnly`, nor
// after a stop). Counts the updates and notes a stop that came meanwhile.
struct UpdateRows {
  nlohmann::json rows = nlohmann::json::array();
  int checked = 0;  // resources whose check was queued
  int updated = 0;
  bool failed = false;
};

UpdateRows UpdateLinks(IDataBase* document, const WebLinks& before, const std::vector<WebLinkState>& after,
                       const CheckRequests& requests, const std::map<UID, WideString>& stampsBefore, bool checkOnly,
                       int& stopped) {
  const std::set<UID> queued(requests.queued.begin(), requests.queued.end());
  const std::set<UID> refused(requests.refused.begin(), requests.refused.end());
  const std::set<UID> withoutUpdater(requests.withoutUpdater.begin(), requests.withoutUpdater.end());
  InterfacePtr<IHTTPLinkResourceCache> cache(GetExecutionContextSession(), UseDefaultIID());
  UpdateRows result;
  result.checked = static_cast<int>(queued.size());
  for (std::size_t index = 0; index < before.links.size(); ++index) {
    const WebLinkState& was = before.links[index];
    const WebLinkState& now = after[index];
    nlohmann::json row{{"link", was.link},
                       {"resource", was.resource},
                       {"name", was.name},
                       {"uri", now.uri},
                       {"checked", queued.count(was.resource) > 0},
                       {"before", WebLinkStateJSON(was)},
                       {"after", WebLinkStateJSON(now)},
                       {"stamp_changed", now.stamp != was.stamp},
                       {"updated", false},
                       {"downloaded", false}};
    if (refused.count(was.resource) > 0) {
      row["error"] = "the state check was refused";
    } else if (withoutUpdater.count(was.resource) > 0) {
      row["unchecked"] = "no state updater serves it";
    } else if (queued.count(was.resource) == 0) {
      row["unchecked"] = "checked within the status interval";
    }
    if (stopped == 0) stopped = StopSignals::Received();
    if (UpdatedAutomatically(document, was.link, stampsBefore)) {
      row["updated"] = true;
      row["automatic"] = true;
      InterfacePtr<ILinkResource> resource(document, was.resource, UseDefaultIID());
      if (cache && resource && cache->IsCached(resource.get())) row["file"] = cache->GetCachedFile(resource.get()).GetPath();
      ++result.updated;
    } else if (!checkOnly && stopped == 0 && now.status == ILinkUtils::kLinkOutOfDate) {
      UpdateContent(document, now, cache.get(), row);
      if (row["updated"].get<bool>()) ++result.updated;
    }
    result.failed = result.failed || row.contains("error");
    result.rows.push_back(std::move(row));
  }
  return result;
}

// The command's report: the counts, the states after, the rows.
nlohmann::json UpdateReport(const UpdateArguments& parsed, const std::vector<WebLinkState>& after, int stopped,
                            UpdateRows outcome) {
  std::map<std::string, int> states;
  for (const WebLinkState& link : after) ++states[ResourceStateName(link.state)];
  nlohmann::json report{{"document", parsed.document},
                        {"check_only", parsed.checkOnly},
                        {"checked", outcome.checked},
                        {"updated", outcome.updated},
                        {"states", states}};
  if (stopped != 0) report["stopped"] = StopSignalName(stopped);
  // Moved, not copied: a thousand rows.
  report["links"] = std::move(outcome.rows);
  return report;
}

}  // namespace

int RunUpdateCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  UpdateArguments parsed;
  if (!ParseUpdateArguments(args, parsed)) {
    ReportError("usage", "update takes the document file and optionally --check-only");
    return 2;
  }
  const CommandDocument opened(session, "update", parsed.document, vchost::DocumentAccess::kChange, false);
  IDataBase* document = opened.get();
  if (document == nullptr) return 1;
  const WebLinks before = ReadWebLinks(document);
  // A check-only update changes no link: automatic links whose resource
  // changed are shown out of date, as manual ones are.
  std::optional<AutomaticLinkUpdates::Suspension> linksLeftAlone;
  if (parsed.checkOnly) linksLeftAlone.emplace();
  const std::map<UID, WideString> stampsBefore = LinkStamps(document, before.links);
  // From here SIGINT and SIGTERM stop the update instead of the process, so
  // what was applied is saved.
  StopSignals signals;
  const CheckRequests requests = RequestQueuedChecks(document, before.resources);
  int stopped = AwaitChecks(session, document, requests.queued.size());
  linksLeftAlone.reset();
  std::vector<WebLinkState> after = before.links;
  RereadWebLinks(document, after);
  UpdateRows outcome = UpdateLinks(document, before, after, requests, stampsBefore, parsed.checkOnly, stopped);
  // A stop that came during the last link's download ended that download.
  if (stopped == 0) stopped = StopSignals::Received();
  // Links left as they were read their content from the cache: what went
  // from it is fetched again (not after a stop: it would fetch nothing).
  if (stopped == 0) FetchGoneCachedFiles(document);
  // The links' state and status once everything is done.
  if (outcome.updated > 0) {
    RereadWebLinks(document, after);
    for (std::size_t index = 0; index < after.size(); ++index) outcome.rows[index]["after"] = WebLinkStateJSON(after[index]);
  }
  const bool failed = outcome.failed;
  const nlohmann::json report = UpdateReport(parsed, after, stopped, std::move(outcome));
  // The results first: what each link went through stays known when the
  // document cannot be saved.
  if (json) {
    PrintJSON(report);
  } else {
    PrintPlain(report);
  }
  if (!opened.Save("the results could not be saved: ")) return 1;
  if (stopped != 0) return opened.Fail(std::string("stopped by ") + StopSignalName(stopped) + "; what was applied is saved");
  return failed ? 1 : 0;
}

}  // namespace vchost_app
