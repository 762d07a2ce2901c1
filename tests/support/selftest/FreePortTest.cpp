/*
 * Checks FreePort and PortProbe against each other: the port found must refuse connections until a
 * listener is bound to it, and accept them afterwards.
 */
#include "vctest/FreePort.h"
#include "vctest/PortProbe.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace vctest {
namespace {

TEST(FreePort, GivesAPortThatCanBeBoundAndProbed)
{
    const std::uint16_t port = FreePort::find();
    ASSERT_NE(port, 0);
    EXPECT_FALSE(PortProbe::acceptsConnections(port));

    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    EXPECT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // Listening is enough for the probe to succeed, because the kernel completes connections into
    // the backlog without an accept call.
    EXPECT_EQ(::listen(listener, 1), 0);
    EXPECT_TRUE(PortProbe::acceptsConnections(port));
    ::close(listener);
}

}  // namespace
}  // namespace vctest
