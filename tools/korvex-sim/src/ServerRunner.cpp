#include "ServerRunner.h"

#include <cerrno>
#include <chrono>
#include <system_error>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace korvex_sim {

namespace {

// The listening socket's options are set here rather than left to
// cpp-httplib, whose default depends on how it was built (its header's
// default sets SO_REUSEPORT where the system has it). SO_REUSEPORT would let a
// second process listen on a port one already serves, the kernel splitting
// connections between them; SO_REUSEADDR alone still allows a restart while
// old connections linger in TIME_WAIT, but refuses a second listener.
// TCP_NODELAY, which the accepted connections take over from the listening
// socket: the library writes an answer's head and body separately, and with
// Nagle's algorithm the body of every answer after the first on a kept-alive
// connection waited for the client's delayed acknowledgement, some 40 ms.
void ExclusiveListenerOptions(socket_t socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
}

} // namespace

ServerRunner::ServerRunner(std::unique_ptr<httplib::Server> server, std::string scheme)
    : server_(std::move(server)), scheme_(std::move(scheme)) {}

ServerRunner::~ServerRunner() {
    Stop();
}

bool ServerRunner::Listen(const std::string& address, int port, std::string* error) {
    socket_t listening = INVALID_SOCKET;
    server_->set_socket_options([&listening](socket_t socket) {
        ExclusiveListenerOptions(socket);
        listening = socket;
    });
    int bound = -1;
    errno = 0;
    if (port == 0) {
        bound = server_->bind_to_any_port(address);
    } else if (server_->bind_to_port(address, port)) {
        bound = port;
    }
    if (bound <= 0) {
        // bind or listen left its reason in errno; the library only closes the socket after it.
        const int reason = errno;
        if (error != nullptr) {
            *error = "port " + std::to_string(port) + ": " +
                     (reason != 0 ? std::generic_category().message(reason) : "cannot bind to " + address);
        }
        return false;
    }
    // The library listens with a backlog of 5: a client opening a dozen
    // connections at once (curl --parallel, a pool of workers) had some of
    // its connection requests dropped and retried a second later. Listening
    // again on the bound socket only sets the backlog.
    if (listening != INVALID_SOCKET) {
        ::listen(listening, SOMAXCONN);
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
