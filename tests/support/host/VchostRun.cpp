/*
 * Runs vchost as a child process and returns its exit code and both output streams. The public
 * functions differ only in launcher and standard input, and all go through Run, which writes the
 * streams to fixed file names in the scratch folder. Runs that overlap in time therefore need
 * separate scratch folders.
 */
#include "VchostRun.h"

#include <chrono>

#include "HostFixture.h"
#include "vctest/ProcessRunner.h"
#include "vctest/TempFolder.h"

namespace vctest {

namespace {

VchostResult Run(const std::vector<std::string>& arguments, const std::string& scratch, const std::string& inputFile,
                 const std::vector<std::string>& launcher) {
  std::vector<std::string> command = launcher;
  command.push_back(VchostProgram());
  command.insert(command.end(), arguments.begin(), arguments.end());
  const std::string out = scratch + "/vchost.out";
  const std::string err = scratch + "/vchost.err";
  ProcessRunner runner;
  runner.start(command, out, err, inputFile);
  std::optional<ProcessRunner::ExitStatus> status = runner.waitForExit(std::chrono::minutes(2));
  // After the two minutes the child is stopped and the status of that is used; if there is still
  // none, the exit code is -1.
  if (!status) status = runner.stop();
  VchostResult result;
  result.exitCode = status ? status->exitCode() : -1;
  result.standardOutput = TempFolder::readFile(out);
  result.standardError = TempFolder::readFile(err);
  return result;
}

}  // namespace

VchostResult RunVchost(const std::vector<std::string>& arguments, const std::string& scratch) {
  // With /dev/null as input the program meets end of file at once instead of waiting for a
  // terminal.
  return Run(arguments, scratch, "/dev/null", {});
}

VchostResult RunVchost(const std::vector<std::string>& arguments, const std::string& scratch,
                       const std::vector<std::string>& launcher) {
  return Run(arguments, scratch, "/dev/null", launcher);
}

VchostResult RunVchostWithInput(const std::vector<std::string>& arguments, const std::string& scratch,
                                const std::string& input) {
  const std::string inputFile = scratch + "/vchost.in";
  TempFolder::writeFileAtomically(inputFile, input);
  return Run(arguments, scratch, inputFile, {});
}

}  // namespace vctest
