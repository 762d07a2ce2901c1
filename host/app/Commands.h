// The commands of vchost. Each runs inside a started host session and
// returns the process exit status: 0 success, 1 the operation failed,
// 2 bad usage. Errors go to standard error as "vchost: WHAT: WHY".
#pragma once

#include <string>
#include <vector>

#include "HostSession.h"

namespace vchost_app {

using Arguments = std::vector<std::string>;

int RunPlugInsCommand(vchost::HostSession& session, const Arguments& args, bool json);
int RunNewCommand(vchost::HostSession& session, const Arguments& args, bool json);
int RunInfoCommand(vchost::HostSession& session, const Arguments& args, bool json);
int RunPropertiesCommand(vchost::HostSession& session, const Arguments& args, bool json);
int RunDoctorCommand(vchost::HostSession& session, const Arguments& args, bool json);
int RunPrefsCommand(vchost::HostSession& session, const Arguments& args, bool json);
int RunLinkInfoCommand(vchost::HostSession& session, const Arguments& args, bool json);
int RunImportCommand(vchost::HostSession& session, const Arguments& args, bool json);
int RunLinksCommand(vchost::HostSession& session, const Arguments& args, bool json);
int RunUndoCommand(vchost::HostSession& session, const Arguments& args, bool json);
int RunRedoCommand(vchost::HostSession& session, const Arguments& args, bool json);
int RunRunCommand(vchost::HostSession& session, const Arguments& args, bool json);
int RunScriptCommand(vchost::HostSession& session, const Arguments& args, bool json);
int RunEditOriginalCommand(vchost::HostSession& session, const Arguments& args, bool json);

// Prints "vchost: what: why" on standard error.
void ReportError(const std::string& what, const std::string& why);

}  // namespace vchost_app
