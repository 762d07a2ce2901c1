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

// vchost --help, vchost help, vchost help COMMAND, vchost COMMAND --help and
// vchost help --markdown (the README's command list); the exit status.
int PrintHelp(const vchost_app::CommandLine& line) {
  std::string topic = line.command == "help" ? (line.args.empty() ? std::string() : line.args.front()) : line.command;
  if (line.command == "help" && line.args.size() > 1) {
    vchost_app::ReportError("usage", "help takes at most one command or --markdown (see vchost --help)");
    return 2;
  }
  if (topic == "--markdown") {
    std::fputs(vchost_app::CommandListMarkdown().c_str(), stdout);
    return 0;
  }
  if (topic.empty()) {
    std::fputs(vchost_app::GlobalHelpText().c_str(), stdout);
    return 0;
  }
  const vchost_app::CommandEntry* entry = vchost_app::FindCommand(topic);
  if (entry == nullptr) {
    vchost_app::ReportError("usage", "unknown command " + topic + " (see vchost --help)");
    return 2;
  }
  std::fputs(vchost_app::CommandHelpText(entry->syntax).c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  vchost_app::CommandLine line;
  std::string error;
  if (!vchost_app::ParseCommandLine(argc, argv, line, error)) {
    vchost_app::ReportError("usage", error + " (see vchost --help)");
    return 2;
  }
  if (line.help || line.command == "help") return PrintHelp(line);
  if (line.command.empty()) {
    vchost_app::ReportError("usage", "no command given (see vchost --help)");
    return 2;
  }
  if (vchost_app::FindCommand(line.command) == nullptr) {
    vchost_app::ReportError("usage", "unknown command " + line.command + " (see vchost --help)");
    return 2;
  }
  // Words that do not fit the command's options are bad usage before any
  // plug-in is loaded.
  if (std::string why; !vchost_app::ArgumentsFit(line, why)) {
    vchost_app::ReportError("usage", why);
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
  if (vchost_app::ChangesSettings(line) && !session->SessionDataNotSaved().empty() && status == 0) status = 1;
  return status;
}
