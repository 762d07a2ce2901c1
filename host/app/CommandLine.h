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
  bool productGiven = false;       // --product P
  bool inCopy = false;             // ... and P was incopy (default indesign)
  std::string locale;              // --locale LL_RR; empty: en_US

  // Whether a session-wide option (--plugins, --product, --locale) was given:
  // a line of `run` may not change the session it runs in.
  bool SetsSession() const { return !pluginsFolder.empty() || productGiven || !locale.empty(); }
};

// False with `error` set on an unknown option before the command word or a
// missing option value. Options after the command word that vchost itself
// does not take are the command's own (for example run's --keep-going or
// menu's --states) and stay in `args`, in order.
bool ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& error);
// The same for the words of a command line without the program's name.
bool ParseCommandWords(const std::vector<std::string>& words, CommandLine& line, std::string& error);

}  // namespace vchost_app
