// Runs the vchost program as a child process and collects what it printed.
#pragma once

#include <string>
#include <vector>

namespace vctest {

struct VchostResult {
  int exitCode = -1;
  std::string standardOutput;
  std::string standardError;
};

// Runs vchost with `arguments` in the current environment (a test's sandboxed
// HOME included), waiting at most two minutes; `scratch` holds the output files.
VchostResult RunVchost(const std::vector<std::string>& arguments, const std::string& scratch);
// The same through `launcher` (an absolute program path and its arguments,
// for example setpriv dropping root's rights), which runs vchost last.
VchostResult RunVchost(const std::vector<std::string>& arguments, const std::string& scratch,
                       const std::vector<std::string>& launcher);
// The same with `input` as the program's standard input.
VchostResult RunVchostWithInput(const std::vector<std::string>& arguments, const std::string& scratch,
                                const std::string& input);

}  // namespace vctest
