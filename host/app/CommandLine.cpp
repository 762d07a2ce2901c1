#include "CommandLine.h"

#include <charconv>

namespace vchost_app {

bool ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& error) {
  for (int index = 1; index < argc; ++index) {
    std::string word = argv[index];
    if (word == "--json") {
      line.json = true;
    } else if (word == "--help" || word == "-h") {
      line.help = true;
    } else if (word == "--plugins" || word == "--alert-answer") {
      if (index + 1 >= argc) {
        error = word + " needs a value";
        return false;
      }
      std::string value = argv[++index];
      if (word == "--plugins") {
        line.pluginsFolder = value;
        continue;
      }
      int answer = 0;
      auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), answer);
      if (status != std::errc() || end != value.data() + value.size() || answer < 1 || answer > 3) {
        error = "--alert-answer takes a button number from 1 to 3";
        return false;
      }
      line.alertAnswer = answer;
    } else if (word.size() > 1 && word[0] == '-' && word != "-") {
      // After the command word, other options are the command's own.
      if (!line.command.empty()) {
        line.args.push_back(word);
        continue;
      }
      error = "unknown option " + word;
      return false;
    } else if (line.command.empty()) {
      line.command = word;
    } else {
      line.args.push_back(word);
    }
  }
  return true;
}

}  // namespace vchost_app
