#include "ServerRunner.h"

#include <chrono>

namespace korvex_sim {

ServerRunner::ServerRunner(std::unique_ptr<httplib::Server> server, std::string scheme)
    : server_(std::move(server)), scheme_(std::move(scheme)) {}

ServerRunner::~ServerRunner() {
    Stop();
}

bool ServerRunner::Listen(const std::string& address, int port, std::string* error) {
    int bound = -1;
    if (port == 0) {
        bound = server_->bind_to_any_port(address);
    } else if (server_->bind_to_port(address, port)) {
        bound = port;
    }
    if (bound <= 0) {
        if (error != nullptr) {
            *error = "cannot bind " + scheme_ + " server to " + address + ":" + std::to_string(port);
        }
        return false;
    }
    address_ = address;
    port_ = bound;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() is a no-op until the accept loop runs, so wait for it: a Stop
    // right after Start must not leave the loop running forever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!server_->is_running()) {
        if (error != nullptr) {
            *error = scheme_ + " server did not start";
        }
        return false;
    }
    return true;
}

void ServerRunner::Stop() {
    if (!thread_.joinable()) {
        return;
    }
    server_->stop();
    thread_.join();
}

std::string ServerRunner::BaseURL() const {
    return scheme_ + "://" + address_ + ":" + std::to_string(port_);
}

} // namespace korvex_sim
