#include "CommandTable.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "Commands.h"

namespace vchost_app {

namespace {

bool HasArguments(const Arguments& args) { return !args.empty(); }
// Signing in and out hands values to the connector that the session keeps.
bool Always(const Arguments&) { return true; }
// A menu action may change settings (the logging switches); listing states does not.
bool PerformsAction(const Arguments& args) { return std::find(args.begin(), args.end(), "--states") == args.end(); }

// A script set or method call may change what the session keeps (the Korvex
// values, the link preference); a get and the listing change nothing.
bool ScriptRequestChanges(const Arguments& args) {
  return std::find(args.begin(), args.end(), "set") != args.end() ||
         std::find(args.begin(), args.end(), "call") != args.end();
}

}  // namespace

const std::vector<CommandEntry>& CommandTable() {
  static const std::vector<CommandEntry> table{
      {"plugins", "plugins [--json]", "list the plug-ins loaded or refused, with their implementations and bosses",
       RunPlugInsCommand},
      {"new", "new DOC", "create a document and save it as DOC", RunNewCommand},
      {"info", "info DOC [--json]", "show what the document file DOC holds: objects, links, link resolution", RunInfoCommand},
      {"properties", "properties [--json]", "show the connector properties in force (passwords masked)",
       RunPropertiesCommand},
      {"doctor", "doctor [--json]", "report folders, properties lines ignored, logging, proxies, tokens, connector, cache, libcurl",
       RunDoctorCommand},
      {"link-info", "link-info URL [--json]", "show how a link address is read: kind, identifiers, service URLs",
       RunLinkInfoCommand},
      {"panel", "panel DOC [--json] [--sort COLUMN] | panel --columns [--json]",
       "show the document's Links panel: a row per link, group and nested link, the cell of each column shown "
       "(status, text, tip); --columns: the columns there are and those the panel and its link info area show",
       RunPanelCommand, {"--sort", "--columns"}},
      {"autoupdate", "autoupdate DOC (--on|--off) LINK...",
       "set the automatic update of the links with these decimal UIDs and save DOC", RunAutoUpdateCommand,
       {"--on", "--off"}},
      {"switch", "switch DOC (--high|--low) LINK... | switch DOC --alt LINK",
       "select the links whose Korvex cells offer that switch and click one: one switch of all of them, one undo "
       "step (--alt: one cell clicked with Option/Alt held, every asset at that resolution), let the update finish, print what was switched and downloaded, save DOC",
       RunSwitchCommand, {"--high", "--low", "--alt"}},
      {"prefs", "prefs [--json] [NAME VALUE]...",
       "show the link resolution preference, the logging switches and the Links panel's columns; given pairs, "
       "change them first",
       RunPrefsCommand, {}, false, HasArguments},
      {"script",
       "script [--doc DOC] [--on app|document|prefs|link:UID] get NAME | set NAME VALUE|- | call NAME [PARAM=VALUE ...]",
       "make one script request; script --list names every script ID", RunScriptCommand, {}, true, ScriptRequestChanges},
      {"edit-original", "edit-original DOC LINK [--json]",
       "ask the Korvex panel to edit the original of link LINK; prints the panel event raised", RunEditOriginalCommand},
      {"import", "import DOC URI... [--json]", "place each URI on the first page of DOC, as the host's Place does",
       RunImportCommand},
      {"drop", "drop DOC URI [--flavor text|url] [--at X,Y] [--spread N] [--select-text FRAME[:START[,END]]] [--json]",
       "drag URI from another application onto the layout view of DOC at X,Y of spread N (points; default the centre "
       "of its first page) and drop it; prints the cursor, the mode decided and what was placed where",
       RunDropCommand, {"--flavor", "--at", "--spread", "--select-text"}},
      {"links", "links DOC [--json]", "list the links of DOC with their resources, states, Korvex cells and where they are placed",
       RunLinksCommand},
      {"preflight", "preflight DOC [--check] [--json]",
       "what stands between DOC and print: low-resolution, missing, out-of-date and refused links, cached files gone; "
       "--check checks every link first; exit 0 ready, 3 not ready",
       RunPreflightCommand, {"--check"}},
      {"report", "report DOC --html FILE",
       "write the links report of DOC to FILE: one self-contained HTML page with the preflight verdict and a sortable "
       "row per link",
       RunReportCommand, {"--html"}},
      {"frame", "frame DOC (--graphic|--text) X,Y,W,H [--spread N] [--story TEXT] [--json]",
       "make an empty graphic frame, or a text frame holding a story, at X,Y (points, in the spread's coordinates) "
       "with width W and height H on spread N (from 1; default 1), and save DOC",
       RunFrameCommand, {"--graphic", "--text", "--spread", "--story"}},
      {"spread", "spread DOC [--add] [--json]",
       "list the spreads of DOC with their pages, layers and page items; --add first adds a spread with one page "
       "and saves DOC",
       RunSpreadCommand, {"--add"}},
      {"update", "update DOC [--check-only] [--json]",
       "check every http and https link of DOC on the worker threads, update the links whose content is out of "
       "date (not with --check-only) and save DOC; SIGINT or SIGTERM stops it, saving what was applied",
       RunUpdateCommand, {"--check-only"}},
      {"watch", "watch DOC [--for SECONDS] [--update] [--json]",
       "keep DOC open and check its http and https links as the host does when idle, printing each change, "
       "until the time bound, SIGINT or SIGTERM; --update updates out-of-date links; DOC is saved at the end",
       RunWatchCommand, {"--for", "--update"}},
      {"signin", "signin ACCOUNT_URL [--timeout S] [--no-browser] [--json]",
       "sign in to the Korvex account at ACCOUNT_URL in the system browser (authorization code with PKCE, a "
       "loopback redirect to 127.0.0.1) and hand the account URL and tokens to the connector, as the Korvex panel "
       "does; --no-browser prints the address to open; waits at most S seconds (default 300)",
       RunSignInCommand, {"--timeout", "--no-browser"}, false, Always},
      {"signout", "signout [--json]", "empty the connector's access and refresh tokens (the account URL stays)",
       RunSignOutCommand, {}, false, Always},
      {"undo", "undo DOC", "undo the last step of DOC (within run: the history is the session's)",
       RunUndoCommand},
      {"redo", "redo DOC", "redo the last undone step of DOC (within run)", RunRedoCommand},
      {"run", "run [FILE|-] [--keep-going]", "run vchost commands one per line in one session, from FILE or standard input; each changed document is saved once, at the end or on SIGINT or SIGTERM (a run killed outright leaves it as it was)",
       RunRunCommand, {"--keep-going"}},
      {"menu", "menu ACTION|--states [--json]",
       "choose menu action ACTION (name or ID), printing its alerts and the buttons pressed, or list every action's "
       "state; --doc DOC and --select LINK (repeated) give the front document and its selected links",
       RunMenuCommand, {"--states", "--doc", "--select"}, false, PerformsAction},
  };
  return table;
}

const CommandEntry* FindCommand(const std::string& name) {
  for (const CommandEntry& entry : CommandTable()) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

int RunCommand(vchost::HostSession& session, const CommandLine& line) {
  const CommandEntry* entry = FindCommand(line.command);
  if (entry == nullptr) {
    ReportError("usage", "unknown command " + line.command + " (see vchost --help)");
    return 2;
  }
  for (const std::string& word : line.args) {
    if (entry->ownOptions || word.rfind("--", 0) != 0) continue;
    if (std::find(entry->options.begin(), entry->options.end(), word) != entry->options.end()) continue;
    ReportError("usage", "unknown option " + word + " for " + line.command + " (see vchost --help)");
    return 2;
  }
  if (line.alertAnswer) vchost::Alerts::SetAnswer(static_cast<int16>(*line.alertAnswer));
  int status = 1;
  try {
    status = entry->run(session, line.args, line.json);
  } catch (const std::exception& failure) {
    ReportError(line.command, failure.what());
  }
  // Until no scheduled command, posted completion or asynchronous job is left.
  session.RunUntilIdle();
  // An alert answered with a button it does not have was bad usage.
  if (const std::string refusal = vchost::Alerts::TakeAnswerRefusal(); !refusal.empty()) {
    ReportError("usage", refusal);
    status = 2;
  }
  std::fflush(stdout);
  return status;
}

}  // namespace vchost_app
