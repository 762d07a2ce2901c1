#pragma once

#include <cstdint>

namespace vctest {

// A TCP socket listening on 127.0.0.1 on a port of the kernel's choosing,
// for in-test servers that accept connections themselves. Returns the
// socket (close-on-exec, the caller closes it) and sets `port`; throws
// std::runtime_error when no socket can listen.
int ListenOnLoopback(std::uint16_t& port);

}  // namespace vctest
