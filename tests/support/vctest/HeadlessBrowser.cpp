/*
 * Loads a local file in headless Chromium and returns the resulting DOM, the console messages and
 * the whole log. The browser runs as a child process whose output goes to files in a scratch
 * folder, and the console messages are then picked out of its log. A run that times out or exits
 * with an error throws, with the log in the message.
 */
#include "vctest/HeadlessBrowser.h"

#include <unistd.h>

#include <sstream>
#include <stdexcept>
#include <string_view>

#include "vctest/ProcessRunner.h"
#include "vctest/TempFolder.h"

namespace vctest {
namespace {

constexpr const char* kProgram = "/usr/bin/chromium-headless-shell";

// Lines such as
//   [1218/231428.770687:INFO:CONSOLE:2] "Uncaught ReferenceError: x is not defined", source: file:///p.html (2)
std::vector<std::string> ConsoleMessages(const std::string& log) {
    std::vector<std::string> messages;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        // The message starts after the "] " that closes the log prefix, so the sample line above
        // yields the text from "Uncaught" on. A line without that bracket is kept whole.
        const std::size_t marker = line.find(":CONSOLE");
        if (marker == std::string::npos) continue;
        const std::size_t end = line.find("] ", marker);
        messages.push_back(end == std::string::npos ? line : line.substr(end + 2));
    }
    return messages;
}

}  // namespace

std::optional<std::filesystem::path> HeadlessBrowser::find() {
    std::error_code error;
    if (std::filesystem::is_regular_file(kProgram, error) && ::access(kProgram, X_OK) == 0) return std::filesystem::path(kProgram);
    return std::nullopt;
}

HeadlessBrowser::HeadlessBrowser(std::filesystem::path program) : program_(std::move(program)) {}

std::string HeadlessBrowser::fileURL(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    // Bytes are read as unsigned, so that the shift below gives an index from 0 to 15 for
    // non-ASCII bytes too. A space becomes %20, and a '#' in a file name becomes %23 instead of
    // starting the fragment.
    for (const unsigned char character : file.string()) {
        const bool plain = (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
                           (character >= '0' && character <= '9') ||
                           std::string_view("/-._~").find(static_cast<char>(character)) != std::string_view::npos;
        if (plain) {
            url.push_back(static_cast<char>(character));
        } else {
            url.push_back('%');
            url.push_back(kHex[character >> 4]);
            url.push_back(kHex[character & 0xF]);
        }
    }
    return url;
}

HeadlessBrowser::Page HeadlessBrowser::open(const std::filesystem::path& file, const std::string& fragment,
                                            std::chrono::milliseconds bound) const {
    TempFolder scratch("vcbrowser");
    std::vector<std::string> arguments{program_.string()};
    // Chromium refuses to start as root while its sandbox is on.
    if (::geteuid() == 0) arguments.push_back("--no-sandbox");
    // The proxy, bypass and resolver options keep pages off the network: host names do not
    // resolve, and "<-loopback>" sends even loopback requests to the proxy address.
    for (const char* option : {"--disable-gpu", "--no-first-run", "--disable-background-networking",
                               "--disable-component-update", "--disable-sync", "--disable-extensions",
                               "--proxy-server=127.0.0.1:9", "--proxy-bypass-list=<-loopback>",
                               "--host-resolver-rules=MAP * ~NOTFOUND", "--enable-logging=stderr", "--v=0",
                               // Time enough for the load event and what runs on it.
                               "--virtual-time-budget=5000", "--dump-dom"}) {
        arguments.push_back(option);
    }
    // A profile inside the scratch folder keeps state from one call out of the next.
    arguments.push_back("--user-data-dir=" + (scratch.path() / "profile").string());
    // The fragment is appended unescaped, so the caller includes its '#'.
    arguments.push_back(fileURL(file) + fragment);

    const std::filesystem::path out = scratch.path() / "dom.html";
    const std::filesystem::path err = scratch.path() / "browser.log";
    ProcessRunner browser;
    browser.start(arguments, out, err);
    const std::optional<ProcessRunner::ExitStatus> status = browser.waitForExit(bound);
    // Both files are read before the status is checked, because the exceptions below quote the
    // log.
    Page page{TempFolder::readFile(out), {}, TempFolder::readFile(err)};
    if (!status) {
        browser.stop();
        throw std::runtime_error("the headless browser did not finish in time:\n" + page.log);
    }
    if (status->exitCode() != 0) throw std::runtime_error("the headless browser " + status->describe() + ":\n" + page.log);
    page.console = ConsoleMessages(page.log);
    return page;
}

}  // namespace vctest
