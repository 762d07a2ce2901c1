// The parsed command line of vchost.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vchost_app {

struct CommandLine {
  std::string command;             // empty: none given
  std::vector<std::string> args;   // the command's own arguments, in order
  bool json = false;               // --json
  bool help = false;               // --help or -h
  std::string pluginsFolder;       // --plugins DIR
  std::optional<int> alertAnswer;  // --alert-answer N
};

// False with `error` set on an unknown option or a missing option value.
// Options after the name of a command for which `ownOptions` answers true
// are left to the command, except the global ones.
bool ParseCommandLine(int argc, char** argv, const std::function<bool(const std::string&)>& ownOptions,
                      CommandLine& line, std::string& error);

}  // namespace vchost_app
