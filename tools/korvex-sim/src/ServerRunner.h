#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace korvex_sim {

// One listening cpp-httplib server and the thread that runs its accept loop.
// Used by the Simulator from the thread that starts and stops it; the server's
// own worker threads run the handlers.
class ServerRunner {
public:
    ServerRunner(std::unique_ptr<httplib::Server> server, std::string scheme);
    ~ServerRunner();
    ServerRunner(const ServerRunner&) = delete;
    ServerRunner& operator=(const ServerRunner&) = delete;

    // Binds (port 0: any free port) and starts the accept loop; returns once
    // the server accepts connections. False with a reason when binding fails.
    bool Listen(const std::string& address, int port, std::string* error);

    // Stops accepting, waits for running handlers, joins the thread.
    void Stop();

    int Port() const { return port_; }
    std::string BaseURL() const;
    httplib::Server& Server() { return *server_; }

private:
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    std::string address_;
    int port_ = 0;
    std::thread thread_;
};

} // namespace korvex_sim
