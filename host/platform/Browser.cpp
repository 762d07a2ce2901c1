#include "platform/Browser.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <thread>
#include <vector>

extern char** environ;

namespace vcplatform {
namespace {

std::string DefaultBrowserProgram() {
  const char* browser = std::getenv("BROWSER");
  if (browser == nullptr) {
    return "xdg-open";
  }
  std::string first(browser);
  first = first.substr(0, first.find(':'));
  return first.empty() ? std::string("xdg-open") : first;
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

}  // namespace

bool OpenInBrowser(const std::string& url, const std::string& application) {
  // The address is the program's only argument; one that begins with "-"
  // would be read as an option of the browser or of xdg-open.
  if (!url.empty() && url.front() == '-') return false;
  try {
    std::string program = application.empty() ? DefaultBrowserProgram() : application;
    std::vector<char*> arguments{program.data(), const_cast<char*>(url.c_str()), nullptr};
    posix_spawnattr_t attributes;
    bool have_attributes = InitialiseSpawnAttributes(attributes);
    pid_t child = 0;
    // glibc's posix_spawnp reports a failed exec (missing program, no
    // permission) as its result, so 0 means the program really started.
    int result = ::posix_spawnp(&child, program.c_str(), nullptr, have_attributes ? &attributes : nullptr,
                                arguments.data(), environ);
    if (have_attributes) {
      ::posix_spawnattr_destroy(&attributes);
    }
    if (result != 0) {
      return false;
    }
    ReapInBackground(child);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace vcplatform
