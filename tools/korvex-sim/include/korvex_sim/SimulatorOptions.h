#pragma once

#include <cstddef>
#include <string>

namespace korvex_sim {

// How Simulator::Start listens. Ports: 0 picks a free port; the https server
// runs only when certificateFile and privateKeyFile are given.
struct SimulatorOptions {
    std::string bindAddress = "127.0.0.1";
    int httpPort = 0;
    int httpsPort = 0;
    std::string certificateFile;    // PEM server certificate (chain) for https
    std::string privateKeyFile;     // PEM private key for https
    // Each kept-alive connection holds a thread while it is open, so this is
    // how many clients are served at once without waiting for another's
    // connection to close.
    std::size_t threadsPerServer = 72;
    // Requests answered on one kept-alive connection before the server closes
    // it (at least 1); cpp-httplib's own default. A busy client that should
    // see its connections reused, as behind a service's front end, asks for more.
    std::size_t requestsPerConnection = 5;
};

} // namespace korvex_sim
