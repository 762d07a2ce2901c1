// The commands of vchost. Each runs inside a started host session and
// returns the process exit status: 0 success, 1 the operation failed,
// 2 bad usage. Errors go to standard error as "vchost: WHAT: WHY".
#pragma once

#include <string>
#include <vector>

#include "CommandOptions.h"
#include "HostSession.h"

namespace vchost_app {

using Arguments = std::vector<std::string>;

// The NAME VALUE pairs `vchost prefs` takes, for its usage texts.
inline constexpr const char* kPrefsPairs =
    "link-resolution low|high, http-logging on|off, auth-refresh-logging on|off, panel-columns COLUMNS, "
    "info-columns COLUMNS";

int RunPlugInsCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunNewCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunInfoCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunPropertiesCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunDoctorCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunPrefsCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunLinkInfoCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunImportCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunLinksCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunUndoCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunRedoCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunRunCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunScriptCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunMenuCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunEditOriginalCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunPanelCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunAutoUpdateCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunSwitchCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
// Exit status 0 ready for output, 3 not ready, 1 the preflight failed, 2 bad usage.
int RunPreflightCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunReportCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunDropCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunFrameCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunSpreadCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunUpdateCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunWatchCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunSignInCommand(vchost::HostSession& session, const CommandArguments& args, bool json);
int RunSignOutCommand(vchost::HostSession& session, const CommandArguments& args, bool json);

// Prints "vchost: what: why" on standard error as one line: control
// characters of either part (echoed input) are shown escaped.
void ReportError(const std::string& what, const std::string& why);

}  // namespace vchost_app
