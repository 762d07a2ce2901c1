#pragma once

#include <cstdint>

namespace vctest {

// Holds a listening socket on a loopback port, standing for another process
// that took the port between FreePort::find and a server's bind.
//
// Thread: any; one owner.
class PortSquatter {
public:
    PortSquatter();
    ~PortSquatter();
    PortSquatter(const PortSquatter&) = delete;
    PortSquatter& operator=(const PortSquatter&) = delete;

    // 0 when no port could be taken.
    std::uint16_t port() const { return port_; }

private:
    int socket_ = -1;
    std::uint16_t port_ = 0;
};

}  // namespace vctest
