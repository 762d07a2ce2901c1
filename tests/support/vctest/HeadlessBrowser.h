#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vctest {

// Chromium's headless shell (Debian's chromium-headless-shell) opening one
// local file, with every way to the network closed: all requests go to a
// proxy on a port nothing listens on, host names resolve to nothing, and the
// browser's own background traffic is off. What comes back is the DOM as the
// page's scripts left it (after the load event) and what the page wrote to
// its console, where the browser also reports uncaught script errors and
// resources it failed to load.
//
// Each open() uses a fresh profile in a temporary folder. Runs as root with
// the browser's sandbox off (it refuses to start otherwise).
//
// Thread: one thread at a time.
class HeadlessBrowser {
public:
    struct Page {
        std::string dom;                    // the serialised DOM
        std::vector<std::string> console;   // one entry per console message, as logged
        std::string log;                    // everything the browser printed on standard error
    };

    // The installed browser, or empty when the package is not installed.
    static std::optional<std::filesystem::path> find();

    explicit HeadlessBrowser(std::filesystem::path program);

    // Opens `file` (an absolute path) with `fragment` ("#..." or empty)
    // appended to its address. Throws std::runtime_error when the browser
    // cannot start, fails, or takes longer than `bound`.
    Page open(const std::filesystem::path& file, const std::string& fragment = "",
              std::chrono::milliseconds bound = std::chrono::seconds(90)) const;

    // The file: URL of an absolute path, percent-encoding what a URL path may not hold.
    static std::string fileURL(const std::filesystem::path& file);

private:
    std::filesystem::path program_;
};

}  // namespace vctest
