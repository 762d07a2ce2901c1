#include "SimulatorTest.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace korvex_sim_test {

namespace {

korvex_sim::SimulatorOptions OnPort(int port) {
    korvex_sim::SimulatorOptions options;
    options.httpPort = port;
    return options;
}

std::string InUse(int port) {
    return "port " + std::to_string(port) + ": Address already in use";
}

// A listener on 127.0.0.1 with SO_REUSEPORT set, as cpp-httplib's servers
// have by default; closed when destroyed.
class SharedPortListener {
public:
    SharedPortListener() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        ::setsockopt(socket_, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof(yes));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(socket_, 4) == 0 &&
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }
    ~SharedPortListener() { ::close(socket_); }
    SharedPortListener(const SharedPortListener&) = delete;
    SharedPortListener& operator=(const SharedPortListener&) = delete;

    int Port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = 0;
};

// No two listeners share a port: the kernel would split connections between
// them, and a test would talk to a simulator it did not set up.
TEST(ListeningPortTest, PortServedByAnotherSimulatorIsRefused) {
    korvex_sim::Simulator first;
    std::string error;
    ASSERT_TRUE(first.Start(OnPort(0), &error)) << error;
    korvex_sim::Simulator second;
    EXPECT_FALSE(second.Start(OnPort(first.HttpPort()), &error));
    EXPECT_EQ(error, InUse(first.HttpPort()));
    EXPECT_FALSE(second.IsRunning());
}

TEST(ListeningPortTest, PortOpenForSharingElsewhereIsRefused) {
    SharedPortListener listener;
    ASSERT_NE(listener.Port(), 0);
    korvex_sim::Simulator simulator;
    std::string error;
    EXPECT_FALSE(simulator.Start(OnPort(listener.Port()), &error));
    EXPECT_EQ(error, InUse(listener.Port()));
}

// Refusing a second listener must not refuse a restart: connections of the
// stopped run that linger in TIME_WAIT leave the port usable.
TEST(ListeningPortTest, SamePortServesAgainAfterAStop) {
    korvex_sim::Simulator simulator;
    std::string error;
    ASSERT_TRUE(simulator.Start(OnPort(0), &error)) << error;
    const int port = simulator.HttpPort();
    EXPECT_EQ(HttpClient::Get(simulator.HttpBaseURL() + "/_control/health").status, 200);
    simulator.Stop();
    ASSERT_TRUE(simulator.Start(OnPort(port), &error)) << error;
    EXPECT_EQ(HttpClient::Get(simulator.HttpBaseURL() + "/_control/health").status, 200);
}

} // namespace

} // namespace korvex_sim_test
