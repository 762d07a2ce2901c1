// vchost: the headless host. Starts a session, loads every plug-in in its
// plug-ins folder, runs one command (or, with run, a list of them), quits.
#include <cstdio>
#include <string>

#include "CommandLine.h"
#include "CommandTable.h"
#include "Commands.h"
#include "HostSession.h"
#include "signin/SignInHint.h"

// Leak checking at exit in sanitizer builds: the runtime's __tls_get_addr
// interceptor (GCC up to 13) can take an ordinary heap block of a plug-in's
// dynamic thread-local storage for an old glibc header, depending only on
// where malloc placed it, and then crashes the leak tracer after a run that
// went well. vchost loads and unloads plug-ins with such storage, so that
// interception is off; leak checking itself stays on.
extern "C" const char* __lsan_default_options() { return "intercept_tls_get_addr=0"; }

namespace {

void PrintHelp() {
  std::printf(
      "usage: vchost [--plugins DIR] [--product indesign|incopy] [--locale LL_RR] [--alert-answer N] [--json]\n"
      "              COMMAND [ARGS]\n"
      "\n"
      "Runs one command in a headless host session with the plug-ins of DIR\n"
      "(default: the plugins folder beside the program's folder) loaded. The host\n"
      "runs as InDesign unless --product incopy says otherwise.\n"
      "\n"
      "commands:\n");
  for (const vchost_app::CommandEntry& entry : vchost_app::CommandTable()) std::printf("  %-30s %s\n", entry.usage, entry.summary);
  std::printf(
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
      "  --help             this text\n"
      "\n"
      "Exit status: 0 success, 1 the operation failed, 2 bad usage; preflight: 3 not\n"
      "ready for output.\n"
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
  if (vchost_app::FindCommand(line.command) == nullptr) {
    vchost_app::ReportError("usage", "unknown command " + line.command + " (see vchost --help)");
    return 2;
  }
  if (line.alertAnswer) vchost::Alerts::SetAnswer(static_cast<int16>(*line.alertAnswer));

  vchost::SessionOptions options;
  options.pluginsFolder = line.pluginsFolder;
  options.product = line.inCopy ? vchost::Product::kInCopy : vchost::Product::kInDesign;
  if (!line.locale.empty()) options.locale = line.locale;
  std::unique_ptr<vchost::HostSession> session = vchost::HostSession::Start(options, error);
  if (!session) {
    vchost_app::ReportError("session", error);
    return 1;
  }
  const std::size_t tokenRequests = vchost_app::TokenRequestsSoFar();
  int status = vchost_app::RunCommand(*session, line);
  // Standing in for the Korvex panel: a request for tokens again ends the
  // command with the hint to sign in.
  vchost_app::ReportTokenRequests(tokenRequests);
  std::vector<std::string> leaks = session->Quit();
  // Leaked objects are a defect of a plug-in or of the host; the session
  // already printed them, as it printed why the session data was not saved.
  if (!leaks.empty() && status == 0) status = 1;
  // A run meant to change settings the session keeps fails when they were
  // not saved (the session already said why).
  const vchost_app::CommandEntry* entry = vchost_app::FindCommand(line.command);
  const bool meantToChange = entry->changesSettings != nullptr && entry->changesSettings(line.args);
  if (meantToChange && !session->SessionDataNotSaved().empty() && status == 0) status = 1;
  return status;
}
