/*
 * Takes a loopback port chosen by the kernel and keeps a listener on it until destruction.
 */
#include "PortSquatter.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vctest {

PortSquatter::PortSquatter()
{
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // Port 0 in the bind asks for a free port, and getsockname writes the real number back into
    // `address`. If a step fails, the rest are skipped and port_ stays 0.
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0 && ::listen(socket_, 4) == 0)
        port_ = ntohs(address.sin_port);
}

PortSquatter::~PortSquatter()
{
    if (socket_ >= 0)
        ::close(socket_);
}

}  // namespace vctest
