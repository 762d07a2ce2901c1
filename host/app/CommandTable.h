// The commands vchost knows, and running one of them in a started session.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "HostSession.h"

namespace vchost_app {

struct CommandEntry {
  const char* name;
  const char* usage;
  const char* summary;
  std::function<int(vchost::HostSession&, const Arguments&, bool)> run;
  // The options ("--name") the command takes itself; any other "--" word is
  // a usage error before the command runs.
  std::vector<std::string> options = {};
  // True: the command reads every word after its name itself, options
  // included, and `options` is not checked.
  bool ownOptions = false;
  // True when the run with these arguments is meant to change settings that
  // the session keeps: for such a run, settings left unsaved are a failure.
  bool (*changesSettings)(const Arguments&) = nullptr;
};

const std::vector<CommandEntry>& CommandTable();
// Null when there is no command of that name.
const CommandEntry* FindCommand(const std::string& name);

// Runs `line`'s command in `session`, then the session's pending work
// (scheduled commands, completions); returns the command's exit status. An
// unknown command or option is a usage error (2); an exception ends the
// command with 1.
int RunCommand(vchost::HostSession& session, const CommandLine& line);

}  // namespace vchost_app
