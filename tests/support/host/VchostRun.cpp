#include "VchostRun.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "HostFixture.h"
#include "vctest/ProcessRunner.h"

namespace vctest {
namespace {
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

VchostResult RunVchost(const std::vector<std::string>& arguments, const std::string& scratch) {
  std::vector<std::string> command{VchostProgram()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const std::string out = scratch + "/vchost.out";
  const std::string err = scratch + "/vchost.err";
  ProcessRunner runner;
  runner.start(command, out, err);
  std::optional<ProcessRunner::ExitStatus> status = runner.waitForExit(std::chrono::minutes(2));
  if (!status) status = runner.stop();
  VchostResult result;
  result.exitCode = status ? status->exitCode() : -1;
  result.standardOutput = ReadAll(out);
  result.standardError = ReadAll(err);
  return result;
}

}  // namespace vctest
