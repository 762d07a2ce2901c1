// vchost: the headless host. Starts a session, loads every plug-in in its
// plug-ins folder, runs one command, quits.
#include <cstdio>
#include <functional>
#include <string>

#include "CommandLine.h"
#include "Commands.h"
#include "HostSession.h"

namespace {

using vchost_app::Arguments;

struct CommandEntry {
  const char* name;
  const char* usage;
  const char* summary;
  std::function<int(vchost::HostSession&, const Arguments&, bool)> run;
  // True when the run with these arguments is meant to change settings that
  // the session keeps: for such a run, settings left unsaved are a failure.
  bool (*changesSettings)(const Arguments&) = nullptr;
};

bool HasArguments(const Arguments& args) { return !args.empty(); }

const std::vector<CommandEntry>& CommandTable() {
  static const std::vector<CommandEntry> table{
      {"plugins", "plugins [--json]", "list the plug-ins loaded or refused, with their implementations and bosses",
       vchost_app::RunPlugInsCommand},
      {"new", "new DOC", "create a document and save it as DOC", vchost_app::RunNewCommand},
      {"info", "info DOC [--json]", "show what the document file DOC holds: objects, links, link resolution", vchost_app::RunInfoCommand},
      {"properties", "properties [--json]", "show the connector properties in force (passwords masked)",
       vchost_app::RunPropertiesCommand},
      {"doctor", "doctor [--json]", "report folders, properties lines ignored, logging, proxies, tokens, connector, cache, libcurl",
       vchost_app::RunDoctorCommand},
      {"link-info", "link-info URL [--json]", "show how a link address is read: kind, identifiers, service URLs",
       vchost_app::RunLinkInfoCommand},
      {"panel", "panel DOC [--json] [--sort COLUMN]",
       "show the document's Links panel: a row per link, group and nested link, each column's status, text and tip",
       vchost_app::RunPanelCommand},
      {"autoupdate", "autoupdate DOC (--on|--off) LINK...",
       "set the automatic update of the links with these decimal UIDs and save DOC", vchost_app::RunAutoUpdateCommand},
      {"prefs", "prefs [--json] [NAME VALUE]...",
       "show the link resolution preference and the logging switches; given pairs, change them first",
       vchost_app::RunPrefsCommand, HasArguments},
  };
  return table;
}

void PrintHelp() {
  std::printf(
      "usage: vchost [--plugins DIR] [--alert-answer N] [--json] COMMAND [ARGS]\n"
      "\n"
      "Runs one command in a headless host session with the plug-ins of DIR\n"
      "(default: the plugins folder beside the program's folder) loaded.\n"
      "\n"
      "commands:\n");
  for (const CommandEntry& entry : CommandTable()) std::printf("  %-30s %s\n", entry.usage, entry.summary);
  std::printf(
      "\n"
      "prefs pairs (NAME VALUE):\n"
      "  link-resolution low|high       rendition of assets whose links have not chosen one\n"
      "  http-logging on|off            the HTTP state and download logs\n"
      "  auth-refresh-logging on|off    the token refresh log\n"
      "\n"
      "options:\n"
      "  --json             machine-readable output on standard output\n"
      "  --plugins DIR      load the plug-ins of DIR\n"
      "  --alert-answer N   press button N (1-3) of every alert; default: the default button\n"
      "  --help             this text\n"
      "\n"
      "Exit status: 0 success, 1 the operation failed, 2 bad usage.\n"
      "User data follows HOME and the XDG variables (XDG_CONFIG_HOME for the host's\n"
      "profile, XDG_DATA_HOME for application data, XDG_DOCUMENTS_DIR for logs).\n");
}

}  // namespace

int main(int argc, char** argv) {
  vchost_app::CommandLine line;
  std::string error;
  if (!vchost_app::ParseCommandLine(argc, argv, line, error)) {
    vchost_app::ReportError("usage", error + " (see vchost --help)");
    return 2;
  }
  if (line.help || line.command == "help") {
    PrintHelp();
    return 0;
  }
  if (line.command.empty()) {
    vchost_app::ReportError("usage", "no command given (see vchost --help)");
    return 2;
  }
  const CommandEntry* entry = nullptr;
  for (const CommandEntry& candidate : CommandTable()) {
    if (line.command == candidate.name) entry = &candidate;
  }
  if (entry == nullptr) {
    vchost_app::ReportError("usage", "unknown command " + line.command + " (see vchost --help)");
    return 2;
  }
  if (line.alertAnswer) vchost::Alerts::SetAnswer(static_cast<int16>(*line.alertAnswer));

  vchost::SessionOptions options;
  options.pluginsFolder = line.pluginsFolder;
  std::unique_ptr<vchost::HostSession> session = vchost::HostSession::Start(options, error);
  if (!session) {
    vchost_app::ReportError("session", error);
    return 1;
  }
  int status = 2;
  try {
    status = entry->run(*session, line.args, line.json);
  } catch (const std::exception& failure) {
    vchost_app::ReportError(line.command, failure.what());
    status = 1;
  }
  session->RunUntilIdle();
  std::vector<std::string> leaks = session->Quit();
  // Leaked objects are a defect of a plug-in or of the host; the session
  // already printed them, as it printed why the session data was not saved.
  if (!leaks.empty() && status == 0) status = 1;
  const bool meantToChange = entry->changesSettings != nullptr && entry->changesSettings(line.args);
  if (meantToChange && !session->SessionDataNotSaved().empty() && status == 0) status = 1;
  return status;
}
