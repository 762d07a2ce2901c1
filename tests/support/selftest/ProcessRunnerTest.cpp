/*
 * Starts small shell scripts through ProcessRunner and checks the reported ending, the captured
 * output and what the child inherits. The fixture provides an absolute path to sh and two output
 * files in a fresh temporary folder. Stopping is tested both with a child that SIGTERM ends and
 * with one that ignores it, and the last test covers starts that must be refused.
 */
#include "vctest/ExecutableFinder.h"
#include "vctest/ProcessRunner.h"
#include "vctest/TempFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace vctest {
namespace {

class ProcessRunnerTest : public ::testing::Test {
protected:
    // value() throws when no sh is found, so the test fails at once instead of starting an empty
    // path.
    std::string shell() const { return ExecutableFinder::find("sh").value().string(); }
    std::filesystem::path output() const { return folder.path() / "out"; }
    std::filesystem::path error() const { return folder.path() / "err"; }

    TempFolder folder;
};

struct ScriptCase {
    const char* script;
    int exitCode;  // -1: ended by `signalNumber`
    int signalNumber;
    const char* standardOutput;
    const char* standardError;
};

TEST_F(ProcessRunnerTest, ReportsHowTheChildEndedAndWhatItWrote)
{
    const ScriptCase cases[] = {
        {"echo hello; echo oops >&2", 0, 0, "hello\n", "oops\n"},
        {"exit 3", 3, 0, "", ""},
        {"read line; echo \"[$line]\"", 0, 0, "[]\n", ""},  // stdin is /dev/null
        {"kill -TERM $$", -1, SIGTERM, "", ""},
    };
    // The output files are the same for each case. "exit 3" follows a case that wrote to both and
    // expects them empty, so start has to discard earlier content.
    for (const ScriptCase& testCase : cases) {
        SCOPED_TRACE(testCase.script);
        ProcessRunner runner;
        runner.start({shell(), "-c", testCase.script}, output(), error());
        // The limit turns a hanging child into an empty optional and a failed assertion instead of
        // a stuck test run.
        const std::optional<ProcessRunner::ExitStatus> status = runner.waitForExit(std::chrono::seconds(30));
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(status->exitCode(), testCase.exitCode);
        EXPECT_EQ(status->signalNumber(), testCase.signalNumber);
        EXPECT_EQ(TempFolder::readFile(output()), testCase.standardOutput);
        EXPECT_EQ(TempFolder::readFile(error()), testCase.standardError);
        EXPECT_FALSE(runner.running());
    }
}

TEST_F(ProcessRunnerTest, StopEndsAChildThatWouldRunOn)
{
    ProcessRunner runner;
    // exec replaces the shell with sleep in the same process, so the signal that stop sends
    // reaches sleep itself.
    runner.start({shell(), "-c", "exec sleep 600"}, output(), error());
    EXPECT_TRUE(runner.running());
    // Running out of time gives no status and leaves the child alive, which the following stop
    // depends on.
    EXPECT_FALSE(runner.waitForExit(std::chrono::milliseconds(50)).has_value());
    const std::optional<ProcessRunner::ExitStatus> status = runner.stop();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->signalNumber(), SIGTERM);
    EXPECT_FALSE(runner.running());
}

TEST_F(ProcessRunnerTest, StopFallsBackToKillWhenTermIsIgnored)
{
    ProcessRunner runner;
    runner.start({shell(), "-c", "trap '' TERM; echo ready; while :; do sleep 1; done"}, output(), error());
    // Waits for "ready", which is printed after the trap is set. A SIGTERM sent earlier would
    // simply end the shell and the status would show SIGTERM. The running() check ends the loop if
    // the shell dies without printing.
    while (TempFolder::readFile(output()).empty() && runner.running())
        ::usleep(10000);
    // The child ignores SIGTERM, so the 200 ms pass and SIGKILL, which cannot be trapped, has to
    // end it.
    const std::optional<ProcessRunner::ExitStatus> status = runner.stop(std::chrono::milliseconds(200));
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->signalNumber(), SIGKILL);
}

TEST_F(ProcessRunnerTest, ChildInheritsNoDescriptorsOfTheTestProcess)
{
    // Without O_CLOEXEC, as a library's socket might be.
    const int leaked = ::open("/dev/null", O_RDONLY);
    // Descriptors 0 to 2 are open in the child anyway; the check below means something only for a
    // higher number.
    ASSERT_GE(leaked, 3);
    ProcessRunner runner;
    // $$ is the shell's own process id, so the script looks for the descriptor in its own table.
    // test exits with 1 when the entry does not exist, which is the result wanted here.
    runner.start({shell(), "-c", "test -e /proc/$$/fd/" + std::to_string(leaked)}, output(), error());
    const std::optional<ProcessRunner::ExitStatus> status = runner.waitForExit(std::chrono::seconds(30));
    ::close(leaked);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->exitCode(), 1);
}

TEST_F(ProcessRunnerTest, RefusesWhatCannotBeStarted)
{
    ProcessRunner runner;
    EXPECT_THROW(runner.start({(folder.path() / "no-such-program").string()}, output(), error()), std::runtime_error);
    // A bare "sh" is refused although it is on PATH: start does no search, which is why the
    // fixture resolves the shell first.
    EXPECT_THROW(runner.start({"sh", "-c", "true"}, output(), error()), std::runtime_error);
    EXPECT_THROW(runner.start({}, output(), error()), std::runtime_error);
    EXPECT_FALSE(runner.running());

    runner.start({shell(), "-c", "exec sleep 600"}, output(), error());
    // A second start while a child is running must throw and leave the first child as it was.
    EXPECT_THROW(runner.start({shell(), "-c", "true"}, output(), error()), std::runtime_error);
    EXPECT_TRUE(runner.running());
}

}  // namespace
}  // namespace vctest
