#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vctest {

// One child process started from an argument vector (never through a shell),
// with standard input from /dev/null (or a file given) and standard output and error written to
// files, so that servers started by tests can be inspected afterwards and never
// hold the test runner's pipes open.
//
// The child gets the parent's environment, a clean signal mask and no file
// descriptors beyond 0-2. It is killed (SIGKILL) by the kernel if the test
// process dies first, so a crashed or timed-out test leaves no server behind.
// The destructor stops a child that still runs.
//
// Thread: one thread at a time; start() and the destructor on the same thread
// (the kernel ties the death signal to the thread that started the child).
class ProcessRunner {
public:
    // How a child ended, as waitpid reported it.
    struct ExitStatus {
        int rawStatus = 0;

        bool exitedNormally() const;
        // The exit code; -1 when the child was ended by a signal.
        int exitCode() const;
        // The signal that ended the child; 0 when it exited by itself.
        int signalNumber() const;
        std::string describe() const;
    };

    ProcessRunner() = default;
    ~ProcessRunner();
    ProcessRunner(const ProcessRunner&) = delete;
    ProcessRunner& operator=(const ProcessRunner&) = delete;

    // Starts arguments[0], an absolute path (PATH is not searched), with the
    // whole vector as its argv. Output files are truncated. Throws
    // std::runtime_error when the program cannot be started, including when
    // exec fails (reported back from the child), or when a child already runs.
    void start(const std::vector<std::string>& arguments, const std::filesystem::path& standardOutput,
               const std::filesystem::path& standardError, const std::filesystem::path& standardInput = "/dev/null");

    // True while the child runs; reaps it once it ended.
    bool running();

    // Waits at most `bound` for the child to end. Empty when it still runs, or
    // when no child was ever started.
    std::optional<ExitStatus> waitForExit(std::chrono::milliseconds bound);

    // Sends SIGTERM, waits at most `grace`, then SIGKILL, and reaps the child.
    // Empty when there was no child.
    std::optional<ExitStatus> stop(std::chrono::milliseconds grace = std::chrono::seconds(5));

    // Sends a signal to the running child; false when none runs.
    bool sendSignal(int signalNumber);

    pid_t pid() const { return pid_; }
    // The status of a child that ended and was reaped.
    const std::optional<ExitStatus>& exitStatus() const { return exitStatus_; }

private:
    bool reap(bool block);

    pid_t pid_ = -1;
    std::optional<ExitStatus> exitStatus_;
};

}  // namespace vctest
