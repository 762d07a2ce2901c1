#pragma once

#include "vctest/LoopbackServerProcess.h"
#include "vctest/TempFolder.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vctest {

// A real nginx (Debian's nginx-light) serving a document folder on
// 127.0.0.1, over http and optionally https, started by the constructor and
// stopped by the destructor.
//
// Everything it writes (configuration, logs, pid file, temporary bodies) lives
// in its own temporary folder; it runs in the foreground without a master
// process, as the current user, so it works for root and ordinary users alike
// and never touches the system's nginx.
//
// Thread: one thread at a time; the server itself may be used from any thread.
class NginxServer {
public:
    struct Tls {
        std::filesystem::path certificate;
        std::filesystem::path key;
    };

    struct Options {
        // Served as the web root; when unset, an empty folder "www" in the
        // server's temporary folder (see documentRoot()).
        std::optional<std::filesystem::path> documentRoot;
        // Adds an https listener on a second port with this certificate and key.
        std::optional<Tls> tls;
        // nginx directives placed verbatim inside the server block, for instance
        // "location = /old { return 301 /new.txt; }" or "add_header X-Test yes;".
        std::string serverDirectives;
        // nginx directives placed verbatim inside the http block, for instance
        // a log_format and an access_log using it. Relative paths are taken
        // from the server's folder ("logs/x.log" is folder()/logs/x.log).
        std::string httpDirectives;
        // Where ports come from; FreePort::find when unset. A seam for tests of
        // the start-up retry.
        std::function<std::uint16_t()> pickPort;
    };

    // Throws std::runtime_error when nginx is not installed or does not start;
    // the message quotes nginx's output.
    explicit NginxServer(Options options = {});
    ~NginxServer();
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    std::uint16_t port() const;
    // 0 without TLS.
    std::uint16_t httpsPort() const;
    // "http://127.0.0.1:PORT", without a trailing slash.
    std::string url() const;
    // "https://127.0.0.1:PORT"; throws std::logic_error without TLS.
    std::string httpsUrl() const;

    const std::filesystem::path& documentRoot() const { return documentRoot_; }
    // Writes a file below the document root (temporary name, then rename).
    std::filesystem::path writeDocument(const std::filesystem::path& relativePath, std::string_view content) const;

    std::string errorLog() const;
    std::string accessLog() const;
    // nginx writes a request's log line only after it sent the answer, so a
    // client can see the answer first. Reads the log `relativePath` (below
    // folder(), e.g. "logs/access.log") until `ready` holds for its text or
    // `bound` has passed, and returns the text read last.
    std::string logWhen(const std::filesystem::path& relativePath, const std::function<bool(const std::string&)>& ready,
                        std::chrono::milliseconds bound = std::chrono::seconds(10)) const;
    const std::filesystem::path& folder() const { return folder_.path(); }

    bool running() { return process_->running(); }
    // Stops nginx now; the destructor does the same.
    void stop() { process_->stop(); }

private:
    std::vector<std::string> prepare(const std::vector<std::uint16_t>& ports) const;
    std::string configuration(const std::vector<std::uint16_t>& ports) const;

    TempFolder folder_;
    Options options_;
    std::filesystem::path documentRoot_;
    std::filesystem::path executable_;
    std::unique_ptr<LoopbackServerProcess> process_;
};

}  // namespace vctest
