// The commands vchost knows, and running one of them in a started session.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "CommandOptions.h"
#include "Commands.h"
#include "HostSession.h"

namespace vchost_app {

struct CommandEntry {
  // The name, usage, summary and options: the one declaration the parser,
  // `vchost CMD --help` and the README's command list read.
  CommandSyntax syntax;
  std::function<int(vchost::HostSession&, const CommandArguments&, bool)> run;
  // True when the run with these arguments is meant to change settings that
  // the session keeps: for such a run, settings left unsaved are a failure.
  bool (*changesSettings)(const CommandArguments&) = nullptr;
};

const std::vector<CommandEntry>& CommandTable();
// Null when there is no command of that name.
const CommandEntry* FindCommand(const std::string& name);

// Runs `line`'s command in `session`, then the session's pending work
// (scheduled commands, completions); returns the command's exit status. An
// unknown command and words that do not fit the command's options are a
// usage error (2); an exception ends the command with 1.
int RunCommand(vchost::HostSession& session, const CommandLine& line);

// Whether `line`'s words fit its command's options; false with `why` set.
bool ArgumentsFit(const CommandLine& line, std::string& why);

// Whether `line`'s run is meant to change settings the session keeps.
bool ChangesSettings(const CommandLine& line);

// vchost --help: vchost's own options and every command's usage and summary.
std::string GlobalHelpText();
// vchost help --markdown: the README's command list.
std::string CommandListMarkdown();

}  // namespace vchost_app
