/*
 * Listens on a loopback port and accepts connections, reading and dropping what clients send
 * without ever answering. The constructor opens the listener and starts one thread, which runs the
 * poll loop and owns the client sockets. The destructor raises the stop flag, joins the thread and
 * only then closes the listener.
 */
#include "SilentServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace transfertest {

SilentServer::SilentServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free one; `getsockname` then reads it back.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener_);
    throw std::runtime_error("cannot listen on loopback");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Run(); });
}

SilentServer::~SilentServer() {
  stopping_ = true;
  thread_.join();
  ::close(listener_);
}

void SilentServer::Run() {
  std::vector<pollfd> sockets{{listener_, POLLIN, 0}};
  char discard[4096];
  while (!stopping_) {
    // The 50 ms limit bounds how long a stop request goes unseen.
    if (::poll(sockets.data(), sockets.size(), 50) <= 0) continue;
    // Runs backwards so that erasing an entry shifts only those already visited.
    for (std::size_t index = sockets.size(); index-- > 0;) {
      if ((sockets[index].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      if (index == 0) {
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
          sockets.push_back({client, POLLIN, 0});
          ++accepted_;
        }
        continue;
      }
      if (::read(sockets[index].fd, discard, sizeof discard) <= 0) {
        ::close(sockets[index].fd);
        sockets.erase(sockets.begin() + static_cast<std::ptrdiff_t>(index));
      }
    }
  }
  for (std::size_t index = 1; index < sockets.size(); ++index) ::close(sockets[index].fd);
}

}  // namespace transfertest
