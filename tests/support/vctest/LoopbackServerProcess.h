#pragma once

#include "vctest/ProcessRunner.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vctest {

// Starts a server program on freshly picked loopback ports and waits until it
// accepts connections on all of them; stops it on destruction.
//
// Picking a free port and binding it are two steps, so another process can
// take the port in between. When the server's output then shows
// `bindFailureMarker`, the launcher stops it, picks new ports and starts again,
// up to `attempts` times. Any other start-up failure throws at once, with the
// server's output in the message.
//
// A port that accepts connections proves nothing alone (the process that took
// the port accepts them too), so the server counts as started only once
// `hasStarted` also says so, from a sign that comes after the server's bind
// (its pid file, or a line in its log).
//
// Thread: one thread at a time (see ProcessRunner).
class LoopbackServerProcess {
public:
    struct Settings {
        // Used in error messages.
        std::string name;
        std::size_t portCount = 1;
        // Writes the configuration for the given ports and returns the argument vector.
        std::function<std::vector<std::string>(const std::vector<std::uint16_t>& ports)> prepare;
        // Where the child's standard output and error go.
        std::filesystem::path outputFolder;
        // The server's own log files: removed before each attempt, searched for
        // the marker and quoted in error messages.
        std::vector<std::filesystem::path> logFiles;
        std::string bindFailureMarker;
        // True once the server shows it bound its ports and serves.
        std::function<bool()> hasStarted;
        std::function<std::uint16_t()> pickPort;
        std::chrono::milliseconds startupBound = std::chrono::seconds(30);
        int attempts = 5;
    };

    // Throws std::runtime_error when the server does not come up.
    explicit LoopbackServerProcess(Settings settings);
    ~LoopbackServerProcess();
    LoopbackServerProcess(const LoopbackServerProcess&) = delete;
    LoopbackServerProcess& operator=(const LoopbackServerProcess&) = delete;

    const std::vector<std::uint16_t>& ports() const { return ports_; }
    bool running() { return process_.running(); }
    // Stops the server (SIGTERM, then SIGKILL after a bound) and reaps it.
    void stop();

    std::filesystem::path standardOutputPath() const;
    std::filesystem::path standardErrorPath() const;
    // Standard error and every log file, for failure messages.
    std::string collectedOutput() const;

private:
    enum class Outcome { Ready, PortTaken, Failed };

    Outcome attemptStart();
    bool outputShows(const std::string& text) const;
    std::vector<std::uint16_t> pickDistinctPorts() const;

    Settings settings_;
    ProcessRunner process_;
    std::vector<std::uint16_t> ports_;
};

}  // namespace vctest
