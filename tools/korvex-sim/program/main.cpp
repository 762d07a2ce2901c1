// korvex-sim: runs the Korvex service simulator until SIGINT or SIGTERM.

#include "CommandLine.h"
#include "DemoContent.h"
#include "korvex_sim/Simulator.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <pthread.h>

namespace {

// Maps an unset variable to the empty text, because a std::string must not be built from a null
// pointer. Callers therefore cannot tell unset from empty.
const char* Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? "" : value;
}

// The client id decides whether a client is set at all: a secret without an id is ignored, while
// an id without a secret sets a client with an empty secret.
void ConfigureCredentials(korvex_sim::Simulator& simulator) {
    const std::string clientId = Environment("KORVEX_SIM_CLIENT_ID");
    if (!clientId.empty()) {
        simulator.SetOAuthClient(clientId, Environment("KORVEX_SIM_CLIENT_SECRET"));
    }
    const std::string key = Environment("KORVEX_SIM_SUBSCRIPTION_KEY");
    if (!key.empty()) {
        simulator.SetSubscriptionKey(key);
    }
}

// KORVEX_SIM_AUTO_APPROVE names a user (the seeded one, say) as whom every
// sign-in is approved at once: for walkthroughs run by a test.
bool ConfigureSignIn(korvex_sim::Simulator& simulator) {
    const std::string user = Environment("KORVEX_SIM_AUTO_APPROVE");
    return user.empty() || simulator.SetAutoApprove(user);
}

int Run(int argumentCount, char** arguments) {
    korvex_sim::CommandLine commandLine;
    if (!commandLine.Parse(std::vector<std::string>(arguments + 1, arguments + argumentCount))) {
        std::cerr << "korvex-sim: " << commandLine.Error() << "\n(see korvex-sim --help)\n";
        return 2;
    }
    if (commandLine.WantsHelp()) {
        std::cout << korvex_sim::CommandLine::HelpText();
        return 0;
    }
    // Block the stop signals before any server thread exists, so every thread
    // inherits the mask and only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that goes away mid-answer must not kill the process.
    std::signal(SIGPIPE, SIG_IGN);

    korvex_sim::Simulator simulator;
    if (commandLine.WantsSeed()) {
        korvex_sim::DemoContent::Load(simulator);
    }
    ConfigureCredentials(simulator);
    if (!ConfigureSignIn(simulator)) {
        std::cerr << "korvex-sim: KORVEX_SIM_AUTO_APPROVE names no user\n";
        return 2;
    }
    std::string error;
    if (!simulator.Start(commandLine.Options(), &error)) {
        std::cerr << "korvex-sim: " << error << "\n";
        return 1;
    }
    std::cout << simulator.HttpBaseURL() << "\n";
    if (!simulator.HttpsBaseURL().empty()) {
        std::cout << simulator.HttpsBaseURL() << "\n";
    }
    std::cout.flush();
    int received = 0;
    sigwait(&stopSignals, &received);
    simulator.Stop();
    return 0;
}

} // namespace

int main(int argumentCount, char** arguments) {
    try {
        return Run(argumentCount, arguments);
    } catch (const std::exception& problem) {
        std::cerr << "korvex-sim: " << problem.what() << "\n";
        return 1;
    }
}
