/*
 * Drives vchost from one static table that ties each command's syntax to the function that runs it
 * and, for some, to a test of whether the run changes settings. RunCommand looks the name up,
 * parses the words against the entry's syntax, runs the function, drains the session's pending
 * work and settles the exit status. ArgumentsFit and ChangesSettings go through the same lookup
 * and parse but run nothing, so a line can be judged ahead of its run. The help text and the
 * Markdown list walk the same table, so a new entry reaches them without further edits.
 */
#include "CommandTable.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "Commands.h"

namespace vchost_app {

namespace {

// Used for prefs, which only shows its values when given no words: "prefs" alone yields false,
// "prefs http-logging on" yields true.
bool HasArguments(const CommandArguments& args) { return !args.words.empty(); }
// Signing in and out hands values to the connector that the session keeps.
bool Always(const CommandArguments&) { return true; }
// A menu action may change settings (the logging switches); listing states does not.
bool PerformsAction(const CommandArguments& args) { return !args.Has("--states"); }

// A script set or method call may change what the session keeps (the Korvex
// values, the link preference); a get and the listing change nothing.
bool ScriptRequestChanges(const CommandArguments& args) {
  // The emptiness test has to come first, since front() on an empty vector is undefined. Only the
  // first word decides: "set NAME VALUE" and "call NAME" yield true, while "get NAME" and a
  // request without words yield false. The comparison is exact, so another spelling or case counts
  // as no change.
  return !args.words.empty() && (args.words.front() == "set" || args.words.front() == "call");
}

}  // namespace

// The table is a function-local static: it is built once, on the first call, and that
// initialization is thread-safe. It is const and never resized, so references and pointers to its
// entries stay valid until static objects are destroyed at exit; FindCommand and
// CommandListMarkdown rely on this.
const std::vector<CommandEntry>& CommandTable() {
  // Each entry gives the syntax in its inner braces, then the function to run, then optionally the
  // test for changed settings. Leaving the last one out keeps the null default of CommandEntry,
  // which ChangesSettings reads as a command that changes none; a new command that does alter kept
  // settings must therefore name a test here. The order of the entries is also the order of the
  // rows in the global help and of the list handed to the Markdown writer.
  static const std::vector<CommandEntry> table{
      {{"plugins", "plugins [--json]", "list the plug-ins loaded or refused, with their implementations and bosses"},
       RunPlugInsCommand},
      {{"new", "new DOC", "create a document and save it as DOC"}, RunNewCommand},
      {{"info", "info DOC [--json]", "show what the document file DOC holds: objects, links, link resolution"},
       RunInfoCommand},
      {{"properties", "properties [--json]", "show the connector properties in force (passwords masked)"},
       RunPropertiesCommand},
      {{"doctor", "doctor [--json]",
        "report folders, properties lines ignored, logging, proxies, tokens, connector, cache, libcurl"},
       RunDoctorCommand},
      {{"link-info", "link-info URL [--json]", "show how a link address is read: kind, identifiers, service URLs"},
       RunLinkInfoCommand},
      {{"panel", "panel DOC [--sort COLUMN] [--json] | panel --columns [--json]",
        "show the document's Links panel: a row per link, group and nested link, the cell of each column shown "
        "(status, text, tip); --columns: the columns there are and those the panel and its link info area show",
        {{"--sort", "COLUMN", "sort the rows by COLUMN (a column's name or key), as a click on its heading does"},
         {"--columns", nullptr, "list the columns instead of a document's rows"}}},
       RunPanelCommand},
      {{"autoupdate", "autoupdate DOC (--on|--off) LINK...",
        "set the automatic update of the links with these decimal UIDs and save DOC",
        {{"--on", nullptr, "the links update themselves when their content changes"},
         {"--off", nullptr, "the links wait for an update asked for"}},
        {{"--on", "--off"}}},
       RunAutoUpdateCommand},
      {{"switch", "switch DOC (--high|--low) LINK... | switch DOC --alt LINK",
        "select the links whose Korvex cells offer that switch and click one: one switch of all of them, one undo "
        "step (--alt: one cell clicked with Option/Alt held, every asset at that resolution), let the update finish, "
        "print what was switched and downloaded, save DOC",
        {{"--high", nullptr, "from the low-resolution rendition to the high-resolution original"},
         {"--low", nullptr, "from the original back to the low-resolution rendition"},
         {"--alt", nullptr, "click LINK's cell with Option/Alt held: every asset of DOC to the other resolution"}},
        {{"--high", "--low", "--alt"}}},
       RunSwitchCommand},
      {{"prefs", "prefs [NAME VALUE]... [--json]",
        "show the link resolution preference, the logging switches and the Links panel's columns; given pairs, "
        "change them first (pairs: see vchost --help)"},
       RunPrefsCommand, HasArguments},
      {{"script",
        "script [--doc DOC] [--on app|document|prefs|link:UID] get NAME | set NAME VALUE|- | call NAME "
        "[PARAM=VALUE ...] | script --list",
        "make one script request; script --list names every script ID",
        {{"--doc", "DOC", "the document the request works on; a set or call on it saves DOC"},
         {"--on", "OBJECT", "the object asked: app, document, prefs or link:UID (default: the document with --doc, "
                            "else the application)"},
         {"--list", nullptr, "list every script ID: scripting name, kind, object types"}},
        {},
        true},
       RunScriptCommand, ScriptRequestChanges},
      {{"edit-original", "edit-original DOC LINK [--json]",
        "ask the Korvex panel to edit the original of link LINK; prints the panel event raised"},
       RunEditOriginalCommand},
      {{"import", "import DOC URI... [--json]", "place each URI on the first page of DOC, as the host's Place does"},
       RunImportCommand},
      {{"drop", "drop DOC URI [--flavor text|url] [--at X,Y] [--spread N] [--select-text FRAME[:START[,END]]] [--json]",
        "drag URI from another application onto the layout view of DOC and drop it; prints the cursor, the mode "
        "decided and what was placed where",
        {{"--flavor", "text|url", "the flavor of the dragged data (default text)"},
         {"--at", "X,Y", "where to drop, in points in the spread's coordinates (default the centre of its first page)"},
         {"--spread", "N", "the spread to drop on, from 1 (default 1)"},
         {"--select-text", "FRAME[:START[,END]]",
          "select text of text frame FRAME first: the end of its story, a caret at START, or START to END"}}},
       RunDropCommand},
      {{"links", "links DOC [--json]",
        "list the links of DOC with their resources, states, Korvex cells and where they are placed"},
       RunLinksCommand},
      {{"preflight", "preflight DOC [--check] [--json]",
        "what stands between DOC and print: low-resolution, missing, out-of-date and refused links, cached files gone; "
        "exit 0 ready, 3 not ready",
        {{"--check", nullptr, "check every link with its server first"}}},
       RunPreflightCommand},
      {{"report", "report DOC --html FILE",
        "write the links report of DOC to FILE: one self-contained HTML page with the preflight verdict and a sortable "
        "row per link",
        {{"--html", "FILE", "the file the page is written to"}}},
       RunReportCommand},
      {{"frame", "frame DOC (--graphic|--text) X,Y,W,H [--spread N] [--story TEXT] [--json]",
        "make an empty graphic frame, or a text frame holding a story, at X,Y (points, in the spread's coordinates) "
        "with width W and height H, and save DOC",
        {{"--graphic", nullptr, "an empty graphic frame"},
         {"--text", nullptr, "a text frame"},
         {"--spread", "N", "the spread to make it on, from 1 (default 1)"},
         {"--story", "TEXT", "the text frame's story (with --text)"}},
        {{"--graphic", "--text"}}},
       RunFrameCommand},
      {{"spread", "spread DOC [--add] [--json]",
        "list the spreads of DOC with their pages, layers and page items",
        {{"--add", nullptr, "first add a spread with one page and save DOC"}}},
       RunSpreadCommand},
      {{"update", "update DOC [--check-only] [--json]",
        "check every http and https link of DOC on the worker threads, update the links whose content is out of "
        "date and save DOC; SIGINT or SIGTERM stops it, saving what was applied",
        {{"--check-only", nullptr, "check and report, update nothing"}}},
       RunUpdateCommand},
      {{"watch", "watch DOC [--for SECONDS] [--update] [--json]",
        "keep DOC open and check its http and https links as the host does when idle, printing each change, "
        "until the time bound, SIGINT or SIGTERM; DOC is saved at the end",
        {{"--for", "SECONDS", "stop after SECONDS (above 0, at most a year)"},
         {"--update", nullptr, "update the links found out of date"}}},
       RunWatchCommand},
      {{"signin", "signin ACCOUNT_URL [--timeout S] [--no-browser] [--json]",
        "sign in to the Korvex account at ACCOUNT_URL in the system browser (authorization code with PKCE, a "
        "loopback redirect to 127.0.0.1) and hand the account URL and tokens to the connector, as the Korvex panel "
        "does",
        {{"--timeout", "S", "wait at most S seconds for the browser to come back, 1 to 86400 (default 300)"},
         {"--no-browser", nullptr, "print the address to open instead of opening the browser"}}},
       RunSignInCommand, Always},
      {{"signout", "signout [--json]", "empty the connector's access and refresh tokens (the account URL stays)"},
       RunSignOutCommand, Always},
      {{"undo", "undo DOC", "undo the last step of DOC (within run: the history is the session's)"}, RunUndoCommand},
      {{"redo", "redo DOC", "redo the last undone step of DOC (within run)"}, RunRedoCommand},
      {{"run", "run [FILE|-] [--keep-going]",
        "run vchost commands one per line in one session, from FILE or standard input; each changed document is "
        "saved once, at the end or on SIGINT or SIGTERM (a run killed outright leaves it as it was)",
        {{"--keep-going", nullptr, "run the lines after one that failed"}}},
       RunRunCommand},
      {{"menu", "menu ACTION|--states [--doc DOC] [--select LINK]... [--json]",
        "choose menu action ACTION (name or ID), printing its alerts and the buttons pressed, or list every action's "
        "state",
        {{"--states", nullptr, "list every action: ID, name, state"},
         {"--doc", "DOC", "the front document"},
         {"--select", "LINK", "a selected link of DOC, by decimal UID", true}}},
       RunMenuCommand, PerformsAction},
  };
  return table;
}

// A linear search with an exact, case-sensitive comparison. The first match wins, so names must be
// unique: a second entry of the same name would be listed in the help but never run. The pointer
// refers into the static table, so callers must not delete it.
const CommandEntry* FindCommand(const std::string& name) {
  for (const CommandEntry& entry : CommandTable()) {
    if (name == entry.syntax.name) return &entry;
  }
  return nullptr;
}

// The order of the steps matters: lookup and parsing come before anything touches the session, the
// alert answer is set before the command can raise an alert, and the refusal is collected once the
// pending work is done. The status can be changed twice on the way, by the command's own return
// value and then by a refused alert answer.
int RunCommand(vchost::HostSession& session, const CommandLine& line) {
  const CommandEntry* entry = FindCommand(line.command);
  // Both usage errors return early, before the alert answer is set and before the session is used,
  // so a mistyped line in a longer run leaves the session as it was.
  if (entry == nullptr) {
    ReportError("usage", "unknown command " + line.command + " (see vchost --help)");
    return 2;
  }
  CommandArguments arguments;
  std::string why;
  // Parsing checks the words against the same syntax that the help prints, and `why` then carries
  // the message for the user. The command's function sees `arguments` only after they have passed.
  if (!ParseCommandArguments(entry->syntax, line.args, arguments, why)) {
    ReportError("usage", why);
    return 2;
  }
  // Done only when the line carries an answer; otherwise this function leaves the answer setting
  // alone. It has to precede the run, because alerts may come up both in the command and in the
  // work it leaves pending.
  if (line.alertAnswer) vchost::Alerts::SetAnswer(static_cast<int16>(*line.alertAnswer));
  // Starts as a failure, because an exception skips the assignment in the try block: a command
  // that throws leaves 1 here, while one that returns replaces it, for instance with 3 from
  // preflight.
  int status = 1;
  try {
    status = entry->run(session, arguments, line.json);
  } catch (const std::exception& failure) {
    // Control goes on from here instead of returning, so work that the command had scheduled
    // before it threw is still run to its end and the output is still flushed.
    ReportError(line.command, failure.what());
  }
  // Until no scheduled command, posted completion or asynchronous job is left.
  session.RunUntilIdle();
  // An alert answered with a button it does not have was bad usage.
  if (const std::string refusal = vchost::Alerts::TakeAnswerRefusal(); !refusal.empty()) {
    // Overrides whatever the command returned: a run that ended with 0 but met an alert lacking
    // the requested button ends with 2. Taking the refusal only after the session is idle lets an
    // alert raised by late work count too.
    ReportError("usage", refusal);
    status = 2;
  }
  // Standard output is usually buffered in full when it goes to a pipe or file. Flushing after
  // each command gets its output out before the next command of a run begins, and keeps it in
  // order with messages on standard error.
  std::fflush(stdout);
  return status;
}

// A trial parse: the parsed arguments are local and dropped, and no session is involved, so
// calling this has no effect beyond `why`.
bool ArgumentsFit(const CommandLine& line, std::string& why) {
  const CommandEntry* entry = FindCommand(line.command);
  CommandArguments arguments;
  // The null test guards the use of entry->syntax, so an unknown command yields false without any
  // parsing.
  return entry != nullptr && ParseCommandArguments(entry->syntax, line.args, arguments, why);
}

// Answers from the words alone, without running the command. For example "menu --states" gives
// false and any other valid menu line gives true, while "info DOC" gives false because its entry
// has no test.
bool ChangesSettings(const CommandLine& line) {
  const CommandEntry* entry = FindCommand(line.command);
  CommandArguments arguments;
  std::string why;
  // The conditions depend on their order: the entry must exist before its fields are read, and the
  // test is called only on arguments that have been parsed. A line that does not parse counts as
  // changing nothing, which fits RunCommand, where it ends before the command starts. The parse
  // message in `why` is dropped here, since this function reports no errors.
  return entry != nullptr && entry->changesSettings != nullptr &&
         ParseCommandArguments(entry->syntax, line.args, arguments, why) && entry->changesSettings(arguments);
}

// Puts fixed text around one row per table entry. The command rows follow the table by themselves;
// the global options, the prefs pairs and the exit statuses are plain literals that have to be
// edited by hand when they change.
std::string GlobalHelpText() {
  std::string text =
      "usage: vchost [--plugins DIR] [--product indesign|incopy] [--locale LL_RR] [--alert-answer N] [--json]\n"
      "              COMMAND [ARGS]\n"
      "\n"
      "Runs one command in a headless host session with the plug-ins of DIR\n"
      "(default: the plugins folder beside the program's folder) loaded. The host\n"
      "runs as InDesign unless --product incopy says otherwise.\n"
      "\n"
      "commands (vchost COMMAND --help: its options):\n";
  for (const CommandEntry& entry : CommandTable()) {
    text += HelpListRow(entry.syntax.usage, entry.syntax.summary, 30);
  }
  // The pairs listed here are also spelled out in kPrefsPairs, which prefs uses for its usage
  // error, so a preference added or renamed must be changed in both places.
  text +=
      "\n"
      "prefs pairs (NAME VALUE):\n"
      "  link-resolution low|high       rendition of assets whose links have not chosen one\n"
      "  http-logging on|off            the HTTP state and download logs\n"
      "  auth-refresh-logging on|off    the token refresh log\n"
      "  panel-columns COLUMNS          the Links panel's columns, in order: names or keys\n"
      "                                 separated by commas (\"Name,Status,Korvex\"), \"\" for\n"
      "                                 none, default for the host's (see panel --columns)\n"
      "  info-columns COLUMNS           the same for the panel's link info area\n"
      "\n"
      "options:\n"
      "  --json             machine-readable output on standard output\n"
      "  --plugins DIR      load the plug-ins of DIR\n"
      "  --product P        run as indesign (default) or incopy\n"
      "  --locale LL_RR     the user interface's language, for example de_DE (default en_US)\n"
      "  --alert-answer N   press button N (1-3) of every alert; default: the default button\n"
      "  --help             this text; after a command, that command's usage and options\n"
      "\n"
      "Exit status: 0 success, 1 the operation failed, 2 bad usage; preflight: 3 not\n"
      "ready for output.\n"
      "User data follows HOME and the XDG variables (XDG_CONFIG_HOME for the host's\n"
      "profile, XDG_DATA_HOME for application data, XDG_DOCUMENTS_DIR for logs).\n";
  return text;
}

// Hands over pointers to the syntax inside the table rather than copies. The loop variable has to
// stay a reference: taken by value, each pointer would refer to a copy that is gone at the end of
// its iteration.
std::string CommandListMarkdown() {
  std::vector<const CommandSyntax*> commands;
  for (const CommandEntry& entry : CommandTable()) commands.push_back(&entry.syntax);
  return MarkdownCommandList(commands);
}

}  // namespace vchost_app
