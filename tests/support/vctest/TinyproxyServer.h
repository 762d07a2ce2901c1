#pragma once

#include "vctest/LoopbackServerProcess.h"
#include "vctest/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vctest {

// A real tinyproxy (Debian's package) listening on 127.0.0.1, started by the
// constructor and stopped by the destructor, with its configuration, log and
// pid file in its own temporary folder.
//
// It accepts clients from 127.0.0.1 only and forwards only to 127.0.0.1 and
// localhost: any other destination is refused with 403 by a domain filter, so
// no test traffic can leave the machine through it. CONNECT is allowed to every
// port unless `connectPorts` names some (tinyproxy allows all ports when its
// configuration has no ConnectPort line).
//
// It runs as the current user; tinyproxy only warns about the missing User
// line, also when that user is root, so no privileges change and its files
// stay in the private temporary folder.
//
// Thread: one thread at a time; the proxy itself may be used from any thread.
class TinyproxyServer {
public:
    struct BasicAuth {
        // tinyproxy's configuration reader takes only plain words here: letters,
        // digits, '.', '_' and '-'. Other characters are refused by the constructor.
        std::string user;
        std::string password;
    };

    struct Options {
        // When set, requests without these credentials are answered 407.
        std::optional<BasicAuth> basicAuth;
        // Ports CONNECT may reach; empty allows every port.
        std::vector<std::uint16_t> connectPorts;
        // Where ports come from; FreePort::find when unset.
        std::function<std::uint16_t()> pickPort;
    };

    // Throws std::runtime_error when tinyproxy is not installed, the options
    // cannot be expressed in its configuration, or it does not start.
    explicit TinyproxyServer(Options options = {});
    ~TinyproxyServer();
    TinyproxyServer(const TinyproxyServer&) = delete;
    TinyproxyServer& operator=(const TinyproxyServer&) = delete;

    std::uint16_t port() const { return process_->ports().at(0); }
    // "http://127.0.0.1:PORT", for CURLOPT_PROXY or http_proxy.
    std::string url() const;

    // The proxy's log so far (level Info: every connection, request line and
    // refusal), for checking that a request went through the proxy.
    std::string log() const;
    std::filesystem::path logPath() const;
    const std::filesystem::path& folder() const { return folder_.path(); }

    bool running() { return process_->running(); }
    void stop() { process_->stop(); }

private:
    std::vector<std::string> prepare(const std::vector<std::uint16_t>& ports) const;
    std::string configuration(std::uint16_t port) const;

    TempFolder folder_;
    Options options_;
    std::filesystem::path executable_;
    std::unique_ptr<LoopbackServerProcess> process_;
};

}  // namespace vctest
