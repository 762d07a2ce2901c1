#include "vctest/PortProbe.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vctest {

bool PortProbe::acceptsConnections(std::uint16_t port)
{
    const int socketHandle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketHandle < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // A loopback connect either succeeds or is refused at once; no time-out needed.
    const bool connected = ::connect(socketHandle, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socketHandle);
    return connected;
}

}  // namespace vctest
