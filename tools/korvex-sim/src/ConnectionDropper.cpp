/*
 * Finds the socket behind a request and shuts it down in both directions. With TLS the SSL object
 * names the descriptor; otherwise FindSocket goes through the process's open descriptors and
 * compares ports. This relies on /proc, so the plain-http path works on Linux only.
 */
#include "ConnectionDropper.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <cstdlib>
#include <memory>

namespace korvex_sim {

namespace {

// Ports are stored in network byte order, hence ntohs. Other address families give -1.
int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    }
    return -1;
}

bool IsConnection(int descriptor, int localPort, int remotePort) {
    sockaddr_storage local{};
    sockaddr_storage peer{};
    socklen_t localLength = sizeof(local);
    socklen_t peerLength = sizeof(peer);
    // Files and pipes fail the first call and a listening socket fails the second, so only
    // connected sockets get as far as the port comparison.
    if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
        getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) {
        return false;
    }
    // The direction matters: for server port 8080 and client port 50000, a client end in this same
    // process has the two swapped and does not match.
    return PortOf(local) == localPort && PortOf(peer) == remotePort;
}

// The plain-http request does not tell its socket; the pair of ports does,
// since a TCP connection is unique by its two ends.
int FindSocket(int localPort, int remotePort) {
    std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir("/proc/self/fd"), closedir);
    if (!folder) {
        return -1;
    }
    while (const dirent* entry = readdir(folder.get())) {
        char* end = nullptr;
        const long descriptor = std::strtol(entry->d_name, &end, 10);
        // Skips "." and "..", which are not numbers.
        if (end == entry->d_name || *end != '\0') {
            continue;
        }
        if (IsConnection(static_cast<int>(descriptor), localPort, remotePort)) {
            return static_cast<int>(descriptor);
        }
    }
    return -1;
}

} // namespace

bool ConnectionDropper::Drop(const httplib::Request& request) {
    int descriptor = -1;
    if (request.ssl != nullptr) {
        descriptor = SSL_get_fd(request.ssl);
    } else {
        descriptor = FindSocket(request.local_port, request.remote_port);
    }
    if (descriptor < 0) {
        return false;
    }
    return shutdown(descriptor, SHUT_RDWR) == 0;
}

} // namespace korvex_sim
