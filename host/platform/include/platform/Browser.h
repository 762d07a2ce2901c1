// Opening a web address in the user's browser or in a named application.
//
// Thread safety: may be called from any thread. Reads the process
// environment, so it must not race with setenv/unsetenv.
#pragma once

#include <string>

#include "PMTypes.h"

namespace vcplatform {

// Starts a program with `url` as its single argument and returns at once.
// With an empty `application` the program is the first entry of the
// colon-separated $BROWSER list, or xdg-open when $BROWSER is unset or its
// first entry empty; otherwise it is `application`. Programs without a slash
// are looked up on PATH. No shell is involved, so the URL reaches the program
// verbatim whatever characters it holds.
//
// True when the program was started; false when it cannot be found or
// executed. The program's own exit status is not awaited: a background thread
// reaps it so that no zombie process remains.
VCHOST_API bool OpenInBrowser(const std::string& url, const std::string& application = {});

}  // namespace vcplatform
