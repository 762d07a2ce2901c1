/*
 * Launches a server as a child process and polls until it serves, starting over on other ports
 * when a bind was lost to someone else. The constructor drives the loop: attemptStart picks ports,
 * clears old logs, lets prepare build the command line, starts the child and classifies the
 * result. The evidence is what the child writes to standard error and its log files, which the
 * same helpers search for the marker and quote in exceptions.
 */
#include "vctest/LoopbackServerProcess.h"

#include "vctest/FreePort.h"
#include "vctest/PortProbe.h"
#include "vctest/TempFolder.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace vctest {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);
constexpr auto kStopGrace = std::chrono::seconds(5);

}  // namespace

LoopbackServerProcess::LoopbackServerProcess(Settings settings) : settings_(std::move(settings))
{
    if (!settings_.pickPort)
        settings_.pickPort = &FreePort::find;
    for (int attempt = 1; attempt <= settings_.attempts; ++attempt) {
        const Outcome outcome = attemptStart();
        if (outcome == Outcome::Ready)
            return;
        // Read before stopping, so the message shows what the server had written when the attempt
        // was judged, not its shutdown messages.
        const std::string output = collectedOutput();
        // The child must be gone before the next attempt, because ProcessRunner refuses to start a
        // second one.
        process_.stop(kStopGrace);
        if (outcome == Outcome::Failed)
            throw std::runtime_error(settings_.name + " did not start:\n" + output);
    }
    throw std::runtime_error(settings_.name + " found its port taken on every one of " +
                             std::to_string(settings_.attempts) + " attempts:\n" + collectedOutput());
}

LoopbackServerProcess::~LoopbackServerProcess()
{
    stop();
}

void LoopbackServerProcess::stop()
{
    process_.stop(kStopGrace);
}

std::vector<std::uint16_t> LoopbackServerProcess::pickDistinctPorts() const
{
    std::vector<std::uint16_t> ports;
    // pickPort may return the same port twice, since nothing holds it yet. With portCount 2, the
    // picks 5001, 5001, 5002 give {5001, 5002}.
    while (ports.size() < settings_.portCount) {
        const std::uint16_t port = settings_.pickPort();
        if (std::find(ports.begin(), ports.end(), port) == ports.end())
            ports.push_back(port);
    }
    return ports;
}

LoopbackServerProcess::Outcome LoopbackServerProcess::attemptStart()
{
    ports_ = pickDistinctPorts();
    // A log left by the previous attempt could still hold the marker and make this one look like
    // PortTaken. A log that does not exist yet is no error.
    for (const std::filesystem::path& log : settings_.logFiles) {
        std::error_code ignored;
        std::filesystem::remove(log, ignored);
    }
    process_.start(settings_.prepare(ports_), standardOutputPath(), standardErrorPath());

    const auto deadline = std::chrono::steady_clock::now() + settings_.startupBound;
    while (std::chrono::steady_clock::now() < deadline) {
        // Checked first: when someone else holds our port, the probe below
        // succeeds on their listener.
        if (outputShows(settings_.bindFailureMarker))
            return Outcome::PortTaken;
        if (!process_.running())
            return Outcome::Failed;
        // Without a hasStarted function, the port probe alone decides.
        const bool started = !settings_.hasStarted || settings_.hasStarted();
        if (started && std::all_of(ports_.begin(), ports_.end(), &PortProbe::acceptsConnections))
            return Outcome::Ready;
        std::this_thread::sleep_for(kPollInterval);
    }
    return Outcome::Failed;
}

bool LoopbackServerProcess::outputShows(const std::string& text) const
{
    // Every string contains the empty string, so without this check an unset marker would report
    // PortTaken on the first poll.
    if (text.empty())
        return false;
    if (TempFolder::readFile(standardErrorPath()).find(text) != std::string::npos)
        return true;
    return std::any_of(settings_.logFiles.begin(), settings_.logFiles.end(), [&text](const std::filesystem::path& log) {
        return TempFolder::readFile(log).find(text) != std::string::npos;
    });
}

std::filesystem::path LoopbackServerProcess::standardOutputPath() const
{
    return settings_.outputFolder / (settings_.name + ".stdout");
}

std::filesystem::path LoopbackServerProcess::standardErrorPath() const
{
    return settings_.outputFolder / (settings_.name + ".stderr");
}

std::string LoopbackServerProcess::collectedOutput() const
{
    std::string output = "--- standard error:\n" + TempFolder::readFile(standardErrorPath());
    for (const std::filesystem::path& log : settings_.logFiles)
        output += "--- " + log.string() + ":\n" + TempFolder::readFile(log);
    return output;
}

}  // namespace vctest
