#include "HttpClient.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace korvex_sim_test {

namespace {

// Runs the korvex-sim program with its stdout on a pipe. Use on one thread.
class ProgramRun {
public:
    explicit ProgramRun(std::vector<std::string> arguments) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            return;
        }
        arguments.insert(arguments.begin(), KORVEX_SIM_PROGRAM);
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(pipeEnds[1]);
        output_ = fdopen(pipeEnds[0], "r");
    }

    ~ProgramRun() {
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ != nullptr) {
            fclose(output_);
        }
    }

    std::string ReadLine() {
        std::string line;
        for (int character = fgetc(output_); character != EOF && character != '\n'; character = fgetc(output_)) {
            line.push_back(static_cast<char>(character));
        }
        return line;
    }

    std::string ReadAll() {
        std::string text;
        for (int character = fgetc(output_); character != EOF; character = fgetc(output_)) {
            text.push_back(static_cast<char>(character));
        }
        return text;
    }

    // Exit status, or -1 when it did not exit normally.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void Signal(int number) { kill(pid_, number); }

private:
    pid_t pid_ = -1;
    bool waited_ = false;
    FILE* output_ = nullptr;
};

TEST(ProgramTest, HelpDocumentsEveryEndpointAndControlOperation) {
    ProgramRun run({"--help"});
    const std::string help = run.ReadAll();
    EXPECT_EQ(run.Wait(), 0);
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
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--http-port", "70000"},
          std::vector<std::string>{"--cert", "only-cert.pem"}, std::vector<std::string>{"--http-port"}}) {
        ProgramRun run(arguments);
        EXPECT_EQ(run.Wait(), 2) << arguments.front();
    }
}

TEST(ProgramTest, PrintsItsURLServesSeedContentAndStopsOnSigterm) {
    ProgramRun run({"--seed"});
    const std::string base = run.ReadLine();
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
        const auto start = body.find("\"access_token\":\"") + 16;
        return body.substr(start, body.find('"', start) - start);
    }();
    EXPECT_EQ(HttpClient::Get(base + "/api/v4/media/demo-photo/?versions=0", {"Authorization: Bearer " + token}).status,
              200);
    run.Signal(SIGTERM);
    EXPECT_EQ(run.Wait(), 0);
}

} // namespace

} // namespace korvex_sim_test
