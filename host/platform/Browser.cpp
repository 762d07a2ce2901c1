#include "platform/Browser.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

extern char** environ;

namespace vcplatform {
namespace {

// One program and its arguments.
using Command = std::vector<std::string>;

// `word` with "%s" replaced by `url` and "%%" by "%"; `used` set when "%s" occurred.
std::string Substitute(const std::string& word, const std::string& url, bool& used) {
  std::string out;
  for (std::size_t index = 0; index < word.size(); ++index) {
    if (word[index] == '%' && index + 1 < word.size() && word[index + 1] == 's') {
      out += url;
      used = true;
      ++index;
    } else if (word[index] == '%' && index + 1 < word.size() && word[index + 1] == '%') {
      out += '%';
      ++index;
    } else {
      out += word[index];
    }
  }
  return out;
}

// The commands to try for `url`: those of $BROWSER, else xdg-open.
std::vector<Command> BrowserCommands(const std::string& url) {
  std::vector<Command> commands;
  const char* browser = std::getenv("BROWSER");
  std::string list = browser == nullptr ? std::string() : std::string(browser);
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    Command command;
    bool used = false;
    const std::string entry = list.substr(start, end - start);
    for (std::size_t at = 0; at < entry.size();) {
      const std::size_t wordStart = entry.find_first_not_of(" \t", at);
      if (wordStart == std::string::npos) break;
      std::size_t wordEnd = entry.find_first_of(" \t", wordStart);
      if (wordEnd == std::string::npos) wordEnd = entry.size();
      command.push_back(Substitute(entry.substr(wordStart, wordEnd - wordStart), url, used));
      at = wordEnd;
    }
    if (!command.empty()) {
      if (!used) command.push_back(url);
      commands.push_back(std::move(command));
    }
    start = end + 1;
  }
  if (commands.empty()) commands.push_back(Command{"xdg-open", url});
  return commands;
}

bool IsWebAddress(const std::string& url) {
  std::string scheme = url.substr(0, url.find(':'));
  for (char& letter : scheme) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return url.find(':') != std::string::npos && (scheme == "http" || scheme == "https") &&
         url.compare(scheme.size(), 3, "://") == 0;
}

struct Openings {
  std::mutex mutex;
  std::deque<BrowserOpening> recent;
};

Openings& RecentOpenings() {
  static Openings openings;
  return openings;
}

bool Record(const std::string& url, const std::string& failure, std::string* why) {
  if (why != nullptr) *why = failure;
  try {
    Openings& openings = RecentOpenings();
    std::lock_guard lock(openings.mutex);
    openings.recent.push_back(BrowserOpening{url, failure.empty(), failure});
    if (openings.recent.size() > 64) openings.recent.pop_front();
  } catch (const std::exception&) {
    // The record is a courtesy to the headless host; the outcome stands.
  }
  return failure.empty();
}

// Gives the child default signal dispositions and an empty signal mask,
// whatever the host has blocked or ignored. False when the attributes could
// not be initialised (then nothing needs destroying).
bool InitialiseSpawnAttributes(posix_spawnattr_t& attributes) {
  if (::posix_spawnattr_init(&attributes) != 0) {
    return false;
  }
  sigset_t empty;
  sigset_t all;
  sigemptyset(&empty);
  sigfillset(&all);
  ::posix_spawnattr_setsigmask(&attributes, &empty);
  ::posix_spawnattr_setsigdefault(&attributes, &all);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  return true;
}

void ReapInBackground(pid_t child) {
  try {
    std::thread([child] {
      int status = 0;
      while (::waitpid(child, &status, 0) == -1 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::exception&) {
    // No thread could be started. The browser may run for hours, so blocking
    // the caller until it ends would be worse than leaving one zombie until
    // the host exits; take it only when it has already ended.
    int status = 0;
    ::waitpid(child, &status, WNOHANG);
  }
}

// Starts `command`; 0 or the error number posix_spawnp gave.
int Start(Command& command) {
  std::vector<char*> arguments;
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  posix_spawnattr_t attributes;
  const bool have_attributes = InitialiseSpawnAttributes(attributes);
  pid_t child = 0;
  // glibc's posix_spawnp reports a failed exec (missing program, no
  // permission) as its result, so 0 means the program really started.
  const int result = ::posix_spawnp(&child, arguments[0], nullptr, have_attributes ? &attributes : nullptr,
                                    arguments.data(), environ);
  if (have_attributes) {
    ::posix_spawnattr_destroy(&attributes);
  }
  if (result == 0) ReapInBackground(child);
  return result;
}

}  // namespace

bool OpenInBrowser(const std::string& url, const std::string& application, std::string* why) {
  try {
    // Nothing but a web page is opened for an address that outside input
    // (a property, a server's answer) may have given; such an address never
    // begins with "-" either, which a program would take for an option.
    if (!IsWebAddress(url)) return Record(url, "not an http or https address", why);
    std::vector<Command> commands =
        application.empty() ? BrowserCommands(url) : std::vector<Command>{Command{application, url}};
    std::string failures;
    for (Command& command : commands) {
      const int result = Start(command);
      if (result == 0) return Record(url, {}, why);
      if (!failures.empty()) failures += "; ";
      failures += command[0] + " did not start: " + std::strerror(result);
    }
    return Record(url, failures, why);
  } catch (const std::exception&) {
    return Record(url, "out of memory", why);
  }
}

std::vector<BrowserOpening> TakeBrowserOpenings() {
  Openings& openings = RecentOpenings();
  std::lock_guard lock(openings.mutex);
  std::vector<BrowserOpening> taken(openings.recent.begin(), openings.recent.end());
  openings.recent.clear();
  return taken;
}

}  // namespace vcplatform
