#pragma once

#include <cstdint>

namespace vctest {

// Picks a TCP port on 127.0.0.1 that nobody listens on right now: binds port 0,
// reads back the port the kernel chose, and closes the socket.
//
// The port is free only at the moment of the call: another process may take it
// before our server binds it. Launchers therefore treat "address already in use"
// at start-up as a reason to pick a new port and start again (see
// LoopbackServerProcess), rather than as a test failure.
//
// Thread: any.
class FreePort {
public:
    // Throws std::runtime_error when no socket can be bound on loopback.
    static std::uint16_t find();
};

}  // namespace vctest
