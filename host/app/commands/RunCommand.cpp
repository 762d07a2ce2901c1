// vchost run [FILE|-]: one host session running vchost commands, one per
// line, so that they share the open documents, the session and the undo
// history.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "CommandLine.h"
#include "CommandTable.h"
#include "CommandWords.h"
#include "Commands.h"

namespace vchost_app {
namespace {

struct RunOptions {
  std::string source = "-";
  bool keepGoing = false;
};

bool ReadRunOptions(const Arguments& args, RunOptions& options) {
  bool sourceGiven = false;
  for (const std::string& word : args) {
    if (word == "--keep-going") {
      options.keepGoing = true;
    } else if (!sourceGiven) {
      options.source = word;
      sourceGiven = true;
    } else {
      return false;
    }
  }
  return true;
}

// The command line of one line of the run; 0 with `line` filled, or the exit
// status of a line that cannot run (its error printed). An empty line gives
// an empty command.
int ReadLine(const std::string& text, const std::string& where, bool json, CommandLine& line) {
  std::vector<std::string> words;
  std::string error;
  if (!SplitCommandWords(text, words, error) || !ParseCommandWords(words, line, error)) {
    ReportError("run", where + ": " + error);
    return 2;
  }
  if (line.command == "run" || line.SetsSession() || line.help) {
    ReportError("run", where + ": " + (line.command == "run" ? "run cannot run itself"
                                                              : "--plugins, --product, --locale and --help belong to "
                                                                "vchost's own command line"));
    return 2;
  }
  line.json = line.json || json;
  return 0;
}

// The longest line a run reads: far more than any command needs, and a
// bound on what a file without line ends (a device, a binary) makes it hold.
constexpr std::size_t kLongestLine = std::size_t{1} << 20;

enum class LineRead { kLine, kEnd, kTooLong };

// The next line of `input` into `text`, at most kLongestLine bytes.
LineRead ReadBoundedLine(std::istream& input, std::string& text) {
  text.clear();
  for (int character = input.get(); character != std::char_traits<char>::eof(); character = input.get()) {
    if (character == '\n') return LineRead::kLine;
    if (text.size() == kLongestLine) return LineRead::kTooLong;
    text.push_back(static_cast<char>(character));
  }
  return text.empty() ? LineRead::kEnd : LineRead::kLine;
}

int RunLines(vchost::HostSession& session, std::istream& input, const RunOptions& options, bool json) {
  int status = 0;
  std::string text;
  for (int number = 1;; ++number) {
    const LineRead read = ReadBoundedLine(input, text);
    if (read == LineRead::kEnd) break;
    if (read == LineRead::kTooLong) {
      // The rest of such a line cannot be told from the next lines: the run stops.
      ReportError("run", options.source + ":" + std::to_string(number) + ": a line longer than 1 MiB");
      return 2;
    }
    CommandLine line;
    int lineStatus = ReadLine(text, options.source + ":" + std::to_string(number), json, line);
    if (lineStatus == 0 && line.command.empty()) continue;
    if (lineStatus == 0) lineStatus = RunCommand(session, line);
    if (lineStatus == 0) continue;
    if (status == 0) status = lineStatus;
    if (!options.keepGoing) break;
  }
  return status;
}

}  // namespace

int RunRunCommand(vchost::HostSession& session, const Arguments& args, bool json) {
  RunOptions options;
  if (!ReadRunOptions(args, options)) {
    ReportError("usage", "run takes at most one file of commands (or - for standard input) and --keep-going");
    return 2;
  }
  if (options.source == "-") return RunLines(session, std::cin, options, json);
  // A folder opens as a stream that reads nothing, which would run nothing
  // and succeed.
  std::error_code failure;
  if (std::filesystem::is_directory(options.source, failure)) {
    ReportError("run", "cannot read " + options.source + ": it is a folder");
    return 1;
  }
  std::ifstream file(options.source);
  if (!file) {
    ReportError("run", "cannot read " + options.source + ": " + std::strerror(errno));
    return 1;
  }
  return RunLines(session, file, options, json);
}

}  // namespace vchost_app
