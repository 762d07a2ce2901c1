// Opening a web address in the user's browser or in a named application.
//
// Thread safety: may be called from any thread. Reads the process
// environment, so it must not race with setenv/unsetenv.
#pragma once

#include <string>
#include <vector>

#include "PMTypes.h"

namespace vcplatform {

// Starts a program for `url` and returns at once. With an empty
// `application` the programs are the commands of the colon-separated $BROWSER
// list, tried in order until one starts; each command is a program and its
// arguments separated by blanks, where "%s" stands for the address and "%%"
// for "%", and the address is added as the last argument when no argument
// holds "%s". Without $BROWSER, or when it names no command, the program is
// xdg-open. A non-empty `application` is the one program, with the address as
// its argument. Programs without a slash are looked up on PATH. No shell is
// involved, so the address reaches the program verbatim whatever characters
// it holds.
//
// True when a program was started; false, with `why` set when given, when the
// address is not an http or https address (or begins with "-", which a
// program would read as an option) or no program could be found or executed.
// The program's own exit status is not awaited: a background thread reaps it
// so that no zombie process remains.
VCHOST_API bool OpenInBrowser(const std::string& url, const std::string& application = {},
                              std::string* why = nullptr);

// What one call of OpenInBrowser did.
struct BrowserOpening {
  std::string url;
  bool started = false;
  std::string failure;  // why nothing was started; empty when something was
};

// The calls of OpenInBrowser since the last take (at most the last 64), oldest
// first, and forgotten: the headless host tells what an action opened.
VCHOST_API std::vector<BrowserOpening> TakeBrowserOpenings();

}  // namespace vcplatform
