/*
 * Tests the built program from outside, as a child process: its help, its exit codes, the URL it
 * prints and how it ends on a signal. ProgramRun sends the child's output to files, which can be
 * read while it still runs. FirstLine waits for the printed URL, which tells a test the port to
 * talk to, and Wait then collects the exit code. The exit codes expected are 0 for success or
 * SIGTERM, 1 for a failed start and 2 for wrong usage.
 */
#include "vctest/HttpClient.h"
#include "vctest/ProcessRunner.h"
#include "vctest/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace korvex_sim_test {

namespace {

using vctest::HttpClient;
using vctest::HttpRequest;
using vctest::HttpResponse;
using vctest::TempFolder;

// Runs the korvex-sim program as a child, its standard output and error in a
// private folder. Use on one thread; the destructor stops a program that runs.
class ProgramRun {
public:
    explicit ProgramRun(const std::vector<std::string>& arguments) {
        // The program's path is a macro that must be defined when this file is compiled; it goes
        // first in the command, before the arguments.
        std::vector<std::string> command{KORVEX_SIM_PROGRAM};
        command.insert(command.end(), arguments.begin(), arguments.end());
        runner_.start(command, OutputPath(), folder_.child("stderr"));
    }

    // Reads the file anew on each call, so a later call may return more while the program runs.
    std::string Output() const { return TempFolder::readFile(OutputPath()); }
    std::string ErrorOutput() const { return TempFolder::readFile(folder_.child("stderr")); }

    // The first line the program printed; empty when it ended, or half a
    // minute passed, before a whole line was there.
    std::string FirstLine() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string output = Output();
            const auto end = output.find('\n');
            // Waits for the line break, because the file may be read while only part of the line
            // is written. A URL cut short could still look valid but name the wrong port.
            if (end != std::string::npos) {
                return output.substr(0, end);
            }
            if (!runner_.running()) {
                return {};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

    // Exit code, or -1 when it ended by a signal or still ran after half a minute.
    int Wait() {
        const auto status = runner_.waitForExit(std::chrono::seconds(30));
        return status ? status->exitCode() : -1;
    }

    void Signal(int number) { runner_.sendSignal(number); }

private:
    std::string OutputPath() const { return folder_.child("stdout"); }

    // Declared before the runner and so destroyed after it: the child is stopped before the folder
    // that holds its output goes away.
    TempFolder folder_{"korvexsim"};
    vctest::ProcessRunner runner_;
};

TEST(ProgramTest, HelpDocumentsEveryEndpointAndControlOperation) {
    ProgramRun run({"--help"});
    EXPECT_EQ(run.Wait(), 0);
    const std::string help = run.Output();
    // Help that leaves out one of these texts fails the test with that text as the message, so a
    // renamed endpoint or option has to be changed here as well.
    for (const char* item : {"/api/v4/media/ID/?versions=0", "/download/?type=original", "/_files/", "/thul/",
                             "/v6/authentication/oauth2/token", "/api/workflow/jobs/JOB/media", "/_workflow/",
                             "Last-Modified", "/_control/assets", "/_control/workflow/jobs/JOB/media", "/_control/web",
                             "/_control/oauth/client", "/_control/subscription-key", "/_control/tokens/expire",
                             "/_control/tokens/revoke", "/_control/settings", "/_control/clock/advance",
                             "/_control/faults", "/_control/journal", "--http-port", "--https-port", "--cert", "--key",
                             "--seed"}) {
        EXPECT_NE(help.find(item), std::string::npos) << item;
    }
}

TEST(ProgramTest, BadOptionIsAUsageError) {
    // The four mistakes are an unknown option, a port above 65535, a certificate without its key
    // and an option without its value.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--http-port", "70000"},
          std::vector<std::string>{"--cert", "only-cert.pem"}, std::vector<std::string>{"--http-port"}}) {
        ProgramRun run(arguments);
        EXPECT_EQ(run.Wait(), 2) << arguments.front();
    }
}

TEST(ProgramTest, PortInUseEndsTheProgramWithItsReason) {
    ProgramRun first({});
    const std::string base = first.FirstLine();
    const std::string port = base.substr(base.rfind(':') + 1);
    ASSERT_FALSE(port.empty()) << base;
    ProgramRun second({"--http-port", port});
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_EQ(second.ErrorOutput(), "korvex-sim: port " + port + ": Address already in use\n");
    // Standard output must stay empty, since its first line is what a caller takes as the URL of a
    // running simulator.
    EXPECT_EQ(second.Output(), "");
    first.Signal(SIGTERM);
    // Exit code 0 shows that the program handled the signal and ended by itself; being killed by
    // it would give -1.
    EXPECT_EQ(first.Wait(), 0);
}

TEST(ProgramTest, PrintsItsURLServesSeedContentAndStopsOnSigterm) {
    ProgramRun run({"--seed"});
    const std::string base = run.FirstLine();
    ASSERT_EQ(base.rfind("http://127.0.0.1:", 0), 0u) << base;
    const HttpResponse page = HttpClient::Get(base + "/web/page.html");
    EXPECT_EQ(page.status, 200);
    EXPECT_FALSE(page.Header("Last-Modified").empty());
    const std::string token = [&] {
        HttpRequest request;
        request.method = "POST";
        request.url = base + "/_control/tokens";
        request.body = "{}";
        request.hasBody = true;
        const std::string body = HttpClient::Perform(request).body;
        // 16 is the length of the searched text `"access_token":"`, so the token starts right
        // after its opening quote.
        const auto start = body.find("\"access_token\":\"") + 16;
        return body.substr(start, body.find('"', start) - start);
    }();
    // The test never stores this asset, so a 200 shows that --seed created it and that the token
    // from the control request is accepted.
    EXPECT_EQ(HttpClient::Get(base + "/api/v4/media/demo-photo/?versions=0", {"Authorization: Bearer " + token}).status,
              200);
    run.Signal(SIGTERM);
    EXPECT_EQ(run.Wait(), 0);
}

} // namespace

} // namespace korvex_sim_test
