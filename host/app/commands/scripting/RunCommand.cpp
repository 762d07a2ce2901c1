// vchost run [FILE|-]: one host session running vchost commands, one per
// line, so that they share the open documents, the session and the undo
// history. The commands' saves wait for the end of the run (or a SIGINT or
// SIGTERM between lines), where each changed document is saved once, through
// a temporary file and a rename: a run killed outright leaves every document
// as it was before the run.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "CommandTable.h"
#include "CommandWords.h"
#include "Commands.h"
#include "OpenDocuments.h"
#include "StopSignals.h"

namespace vchost_app {
namespace {

struct RunOptions {
  std::string source = "-";
  bool keepGoing = false;
};

bool ReadRunOptions(const CommandArguments& args, RunOptions& options) {
  if (args.words.size() > 1) return false;
  if (!args.words.empty()) options.source = args.words[0];
  options.keepGoing = args.Has("--keep-going");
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

// The lines of standard input, read so that a stop request ends the wait
// for the next one (the signal handlers restart interrupted reads), each at
// most kLongestLine bytes.
class StandardInputLines {
 public:
  // kEnd at the end of the input, on a read error, or when asked to stop.
  LineRead Next(std::string& line) {
    while (true) {
      const std::size_t end = buffer_.find('\n');
      if (end != std::string::npos) {
        if (end > kLongestLine) return LineRead::kTooLong;
        line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return LineRead::kLine;
      }
      if (buffer_.size() > kLongestLine) return LineRead::kTooLong;
      if (ended_) {
        if (buffer_.empty()) return LineRead::kEnd;
        line = std::move(buffer_);
        buffer_.clear();
        return LineRead::kLine;
      }
      if (!Fill()) return LineRead::kEnd;
    }
  }

 private:
  bool Fill() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    while (StopSignals::Received() == 0) {
      const int ready = ::poll(&input, 1, 100);
      if (ready < 0 && errno != EINTR) return false;
      if (ready <= 0) continue;
      char chunk[4096];
      const ssize_t count = ::read(STDIN_FILENO, chunk, sizeof chunk);
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) {
        ended_ = true;
        return true;
      }
      buffer_.append(chunk, static_cast<std::size_t>(count));
      return true;
    }
    return false;
  }

  std::string buffer_;
  bool ended_ = false;
};

template <typename NextLine>
int RunLines(vchost::HostSession& session, NextLine nextLine, const RunOptions& options, bool json) {
  int status = 0;
  std::string text;
  for (int number = 1; StopSignals::Received() == 0; ++number) {
    const LineRead read = nextLine(text);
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
    // Whoever reads the run's output sees each line's as it ends.
    std::cout.flush();
    if (lineStatus == 0) continue;
    if (status == 0) status = lineStatus;
    if (!options.keepGoing) break;
  }
  return status;
}

// Runs the lines with saves deferred, then saves each changed document once.
template <typename NextLine>
int RunAndSave(vchost::HostSession& session, NextLine nextLine, const RunOptions& options, bool json) {
  int status = 0;
  {
    DeferredSaves deferred;
    status = RunLines(session, nextLine, options, json);
  }
  const std::vector<std::string> errors = SaveChangedDocuments(session);
  if (const int signal = StopSignals::Received(); signal != 0) {
    ReportError("run", std::string("stopped by ") + StopSignalName(signal) +
                           (errors.empty() ? "; the changes so far are saved" : ""));
    if (status == 0) status = 1;
  }
  for (const std::string& error : errors) {
    ReportError("run", error);
    status = 1;
  }
  return status;
}

}  // namespace

int RunRunCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  RunOptions options;
  if (!ReadRunOptions(args, options)) {
    ReportError("usage", "run takes at most one file of commands (or - for standard input) and --keep-going");
    return 2;
  }
  // A folder opens as a stream that reads nothing, which would run nothing
  // and succeed.
  std::error_code failure;
  if (options.source != "-" && std::filesystem::is_directory(options.source, failure)) {
    ReportError("run", "cannot read " + options.source + ": it is a folder");
    return 1;
  }
  StopSignals stop;
  if (options.source == "-") {
    StandardInputLines input;
    return RunAndSave(session, [&input](std::string& line) { return input.Next(line); }, options, json);
  }
  std::ifstream file(options.source);
  if (!file) {
    ReportError("run", "cannot read " + options.source + ": " + std::strerror(errno));
    return 1;
  }
  return RunAndSave(session, [&file](std::string& line) { return ReadBoundedLine(file, line); }, options, json);
}

}  // namespace vchost_app
