/*
 * Lets the kernel choose an unused loopback TCP port and returns its number, with the socket
 * already closed.
 */
#include "vctest/FreePort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace vctest {

std::uint16_t FreePort::find()
{
    const int socketHandle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketHandle < 0)
        throw std::runtime_error(std::string("socket() failed: ") + std::strerror(errno));

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    // getsockname overwrites the 0 in address with the port that bind was given.
    const bool bound = ::bind(socketHandle, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                       ::getsockname(socketHandle, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    // Kept before close, which may change errno.
    const int savedError = errno;
    ::close(socketHandle);
    if (!bound)
        throw std::runtime_error(std::string("cannot bind a loopback port: ") + std::strerror(savedError));
    // The port is stored in network byte order: the bytes 0x1F 0x90 mean 8080.
    return ntohs(address.sin_port);
}

}  // namespace vctest
