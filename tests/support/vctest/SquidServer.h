#pragma once

#include "vctest/LoopbackServerProcess.h"
#include "vctest/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace vctest {

// A real squid (Debian's package), the usual office proxy, listening on
// 127.0.0.1 and asking every client for Digest authentication
// (digest_file_auth with a password file), started by the constructor and
// stopped by the destructor, with its configuration, logs and pid file in its
// own temporary folder. No cache: every request goes to the origin.
//
// It accepts clients from 127.0.0.1 only and forwards (and tunnels with
// CONNECT) only to 127.0.0.1: any other destination is refused, so no test
// traffic can leave the machine through it. Run as root, squid drops to the
// Debian package's "proxy" user; its folder is then handed to that user.
//
// Thread: one thread at a time; the proxy itself may be used from any thread.
class SquidServer {
public:
    struct Options {
        // The one user the proxy knows. Plain words ([A-Za-z0-9._-]).
        std::string user = "office";
        std::string password = "digest-pw-1";
    };

    // Throws std::runtime_error when squid is not installed or does not start.
    SquidServer();
    explicit SquidServer(Options options);
    ~SquidServer();
    SquidServer(const SquidServer&) = delete;
    SquidServer& operator=(const SquidServer&) = delete;

    std::uint16_t port() const { return process_->ports().at(0); }
    // The access log so far: one line per request, with the user it
    // authenticated ("office") or "-".
    std::string accessLog() const;
    // The cache log: start-up, helper and authentication messages.
    std::string cacheLog() const;

private:
    std::vector<std::string> prepare(const std::vector<std::uint16_t>& ports) const;
    std::string configuration(std::uint16_t port) const;

    TempFolder folder_;
    Options options_;
    std::filesystem::path executable_;
    std::filesystem::path digestHelper_;
    std::unique_ptr<LoopbackServerProcess> process_;
};

}  // namespace vctest
