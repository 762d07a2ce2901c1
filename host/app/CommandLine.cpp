/*
 * Sorts the words of a command line, in one pass from left to right, into vchost's own options,
 * the command word and the command's arguments. ParseCommandLine drops the program's name and
 * leaves the rest to ParseCommandWords. Fields are set as words are met and never reset, so `line`
 * should start out fresh, and after a failure it holds whatever came before the bad word.
 */
#include "CommandLine.h"

#include <cctype>
#include <charconv>

namespace vchost_app {
namespace {

// "de_DE": two lower-case letters, an underscore, two upper-case letters.
bool IsLocaleName(const std::string& text) {
  if (text.size() != 5 || text[2] != '_') return false;
  // The cast is needed because islower and isupper are undefined for negative char values.
  auto lower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
  auto upper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
  return lower(text[0]) && lower(text[1]) && upper(text[3]) && upper(text[4]);
}

}  // namespace

bool ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& error) {
  return ParseCommandWords(std::vector<std::string>(argv + 1, argv + argc), line, error);
}

bool ParseCommandWords(const std::vector<std::string>& words, CommandLine& line, std::string& error) {
  const int count = static_cast<int>(words.size());
  for (int index = 0; index < count; ++index) {
    const std::string& word = words[static_cast<std::size_t>(index)];
    if (word == "--json") {
      line.json = true;
    } else if (word == "--help" || word == "-h") {
      line.help = true;
    } else if (word == "--plugins" || word == "--alert-answer" || word == "--product" || word == "--locale") {
      if (index + 1 >= count) {
        error = word + " needs a value";
        return false;
      }
      // Advancing `index` consumes the value, so it is taken whatever it looks like: `--plugins
      // --json` makes "--json" the folder.
      const std::string& value = words[static_cast<std::size_t>(++index)];
      if (word == "--plugins") {
        line.pluginsFolder = value;
        continue;
      }
      if (word == "--product") {
        if (value != "indesign" && value != "incopy") {
          error = "--product takes indesign or incopy, not " + value;
          return false;
        }
        line.inCopy = value == "incopy";
        line.productGiven = true;
        continue;
      }
      if (word == "--locale") {
        if (!IsLocaleName(value)) {
          error = "--locale takes a language and region such as de_DE, not " + value;
          return false;
        }
        line.locale = value;
        continue;
      }
      int answer = 0;
      auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), answer);
      // Checking `end` refuses trailing text such as "2x", which from_chars would otherwise read
      // as 2.
      if (status != std::errc() || end != value.data() + value.size() || answer < 1 || answer > 3) {
        error = "--alert-answer takes a button number from 1 to 3";
        return false;
      }
      line.alertAnswer = answer;
    } else if (word.size() > 1 && word[0] == '-' && word != "-" && line.command.empty()) {
      // Only words before the command get here; a lone "-" does not, and later dashed words go to
      // `args`.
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
