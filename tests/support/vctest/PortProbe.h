#pragma once

#include <cstdint>

namespace vctest {

// Asks whether something accepts TCP connections on 127.0.0.1:port, by opening
// and at once closing a connection. Never leaves the machine.
//
// Thread: any.
class PortProbe {
public:
    static bool acceptsConnections(std::uint16_t port);
};

}  // namespace vctest
