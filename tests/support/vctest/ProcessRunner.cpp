/*
 * Starts one child process at a time with fork and execve and follows it until its exit status is
 * collected. start() learns through a pipe whether execve worked, so a missing program becomes an
 * exception rather than a child that vanishes. The other operations go through reap, the one place
 * that calls waitpid, stores the status and sets pid_ to -1. A negative pid_ therefore means there
 * is no child to wait for or signal.
 */
#include "vctest/ProcessRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace vctest {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);

// Runs in the forked child: only async-signal-safe calls until execve.
[[noreturn]] void becomeChild(char* const* argv, int errorPipe, const char* inputPath, const char* outputPath,
                              const char* errorPath, pid_t parent)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal only covers a parent that dies after the prctl call. If it died earlier,
    // the child already has another parent and must leave by itself.
    if (::getppid() != parent)
        ::_exit(127);

    // The signal mask and ignored signals survive execve. A SIGTERM blocked in the calling thread
    // would otherwise stay blocked in the program, and stop() would have to wait out its grace
    // time.
    sigset_t empty;
    sigemptyset(&empty);
    ::sigprocmask(SIG_SETMASK, &empty, nullptr);
    struct sigaction defaultAction{};
    defaultAction.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &defaultAction, nullptr);

    const int input = ::open(inputPath, O_RDONLY);
    // O_TRUNC empties the file, so output from an earlier run is not mistaken for this one's.
    const int output = ::open(outputPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int error = ::open(errorPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (input < 0 || output < 0 || error < 0 || ::dup2(input, 0) < 0 || ::dup2(output, 1) < 0 ||
        ::dup2(error, 2) < 0) {
        const int failure = errno;
        (void)!::write(errorPipe, &failure, sizeof(failure));
        ::_exit(127);
    }
    // Keep only the error pipe (close-on-exec) beyond 0-2, so no socket or pipe
    // of the test process lives on in the server.
    int keptPipe = errorPipe;
    // dup3 fails when both descriptors are equal, hence the test. A pipe at 7 is moved to 3, and
    // close_range then closes 7 with everything else from 4 up.
    if (errorPipe != 3) {
        keptPipe = ::dup3(errorPipe, 3, O_CLOEXEC);
        if (keptPipe < 0)
            keptPipe = errorPipe;
    }
    // Fallback for a pipe that could not be moved or a kernel without close_range: close one by
    // one, sparing the pipe.
    if (keptPipe != 3 || ::close_range(4, ~0U, 0) != 0) {
        for (int descriptor = 3; descriptor < 4096; ++descriptor) {
            if (descriptor != keptPipe)
                ::close(descriptor);
        }
    }
    errorPipe = keptPipe;
    ::execve(argv[0], argv, environ);
    // Reached only when execve failed, as success does not return.
    const int failure = errno;
    (void)!::write(errorPipe, &failure, sizeof(failure));
    ::_exit(127);
}

}  // namespace

bool ProcessRunner::ExitStatus::exitedNormally() const
{
    return WIFEXITED(rawStatus);
}

int ProcessRunner::ExitStatus::exitCode() const
{
    // -1 cannot be a real exit code, which lies between 0 and 255, so it marks a child ended by a
    // signal.
    return WIFEXITED(rawStatus) ? WEXITSTATUS(rawStatus) : -1;
}

int ProcessRunner::ExitStatus::signalNumber() const
{
    return WIFSIGNALED(rawStatus) ? WTERMSIG(rawStatus) : 0;
}

std::string ProcessRunner::ExitStatus::describe() const
{
    if (exitedNormally())
        return "exit code " + std::to_string(exitCode());
    return "signal " + std::to_string(signalNumber());
}

ProcessRunner::~ProcessRunner()
{
    stop();
}

void ProcessRunner::start(const std::vector<std::string>& arguments, const std::filesystem::path& standardOutput,
                          const std::filesystem::path& standardError, const std::filesystem::path& standardInput)
{
    // running() also reaps a child that has ended, so the same object can start another one
    // afterwards.
    if (running())
        throw std::runtime_error("ProcessRunner: a child already runs");
    // execve does not search PATH.
    if (arguments.empty() || arguments.front().empty() || arguments.front()[0] != '/')
        throw std::runtime_error("ProcessRunner: the program must be an absolute path");

    // Built before the fork because allocating memory in the child is not async-signal-safe. The
    // pointers refer to the caller's strings, which outlive this call.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const std::string outputPath = standardOutput.string();
    const std::string errorPath = standardError.string();
    const std::string inputPath = standardInput.string();

    // Both ends are close-on-exec: a successful execve closes the child's end and the read below
    // returns 0, while a failure sends errno first.
    int errorPipe[2];
    if (::pipe2(errorPipe, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe2 failed: ") + std::strerror(errno));

    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) {
        // Saved at once, because close may change errno.
        const int failure = errno;
        ::close(errorPipe[0]);
        ::close(errorPipe[1]);
        throw std::runtime_error(std::string("fork failed: ") + std::strerror(failure));
    }
    if (child == 0)
        becomeChild(argv.data(), errorPipe[1], inputPath.c_str(), outputPath.c_str(), errorPath.c_str(), parent);

    ::close(errorPipe[1]);
    // This read blocks until the child has executed the program or failed. It can see the end of
    // the pipe only because the parent's own write end was closed first.
    int childError = 0;
    ssize_t received;
    do {
        received = ::read(errorPipe[0], &childError, sizeof(childError));
    } while (received < 0 && errno == EINTR);
    ::close(errorPipe[0]);

    pid_ = child;
    exitStatus_.reset();
    // The child reported an error and is exiting with 127; waiting for it here leaves no zombie
    // behind.
    if (received > 0) {
        reap(true);
        throw std::runtime_error("cannot start " + arguments.front() + ": " + std::strerror(childError));
    }
}

bool ProcessRunner::reap(bool block)
{
    if (pid_ < 0)
        return true;
    int status = 0;
    pid_t result;
    do {
        result = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (result < 0 && errno == EINTR);
    // With WNOHANG, 0 means the child is still running.
    if (result == 0)
        return false;
    exitStatus_ = ExitStatus{status};
    pid_ = -1;
    return true;
}

bool ProcessRunner::running()
{
    return !reap(false);
}

std::optional<ProcessRunner::ExitStatus> ProcessRunner::waitForExit(std::chrono::milliseconds bound)
{
    if (pid_ < 0)
        return exitStatus_;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // The child is checked before the deadline, so a zero bound still notices one that has already
    // ended.
    while (!reap(false)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(kPollInterval);
    }
    return exitStatus_;
}

bool ProcessRunner::sendSignal(int signalNumber)
{
    // A child that is not yet reaped keeps its pid reserved, so the signal cannot reach an
    // unrelated process that was given the same number.
    if (!running())
        return false;
    return ::kill(pid_, signalNumber) == 0;
}

std::optional<ProcessRunner::ExitStatus> ProcessRunner::stop(std::chrono::milliseconds grace)
{
    // Calling stop() again, or after the child ended by itself, just returns the stored status.
    if (!running())
        return exitStatus_;
    ::kill(pid_, SIGTERM);
    if (waitForExit(grace))
        return exitStatus_;
    ::kill(pid_, SIGKILL);
    // Waiting without a bound is possible here because SIGKILL cannot be caught or ignored.
    reap(true);
    return exitStatus_;
}

}  // namespace vctest
