/*
 * Writes one error line to standard error, apart from the printed reports.
 */
#include <cstdio>

#include "Commands.h"

namespace vchost_app {

void ReportError(const std::string& what, const std::string& why) {
  std::fprintf(stderr, "vchost: %s: %s\n", what.c_str(), why.c_str());
}

}  // namespace vchost_app
