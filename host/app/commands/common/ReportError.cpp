/*
 * Writes one error line to standard error, with both parts passed through OneLine first.
 */
#include <cstdio>

#include "Commands.h"

namespace vchost_app {

void ReportError(const std::string& what, const std::string& why) {
  std::fprintf(stderr, "vchost: %s: %s\n", vchost::OneLine(what).c_str(), vchost::OneLine(why).c_str());
}

}  // namespace vchost_app
