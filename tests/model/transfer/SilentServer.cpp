/*
 * One thread polls the listening socket and the accepted clients together, throws away what they
 * send and never writes, so that clients run into their own time-outs. The listening socket stays
 * at index 0 of the polled list; clients follow it.
 */
#include "SilentServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "vctest/LoopbackListener.h"

namespace transfertest {

SilentServer::SilentServer() {
  // The socket and port must be set before the thread starts, since Run uses the listener at once.
  listener_ = vctest::ListenOnLoopback(port_);
  thread_ = std::thread([this] { Run(); });
}

SilentServer::~SilentServer() {
  // Run sees the flag within about 50 ms, its poll time-out; the listener is closed only after the
  // join, when nothing polls it any more.
  stopping_ = true;
  thread_.join();
  ::close(listener_);
}

void SilentServer::Run() {
  std::vector<pollfd> sockets{{listener_, POLLIN, 0}};
  char discard[4096];
  while (!stopping_) {
    if (::poll(sockets.data(), sockets.size(), 50) <= 0) continue;
    // Backwards, so that erasing a client moves only entries already handled, and the listener at
    // index 0 appends new clients last.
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
      // End of stream (0) and errors (negative) both end the client.
      if (::read(sockets[index].fd, discard, sizeof discard) <= 0) {
        ::close(sockets[index].fd);
        sockets.erase(sockets.begin() + static_cast<std::ptrdiff_t>(index));
      }
    }
  }
  // Starts at 1 because the destructor closes the listener.
  for (std::size_t index = 1; index < sockets.size(); ++index) ::close(sockets[index].fd);
}

}  // namespace transfertest
