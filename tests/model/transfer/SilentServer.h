// A loopback TCP server that accepts connections and never answers.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace transfertest {

// Listens on 127.0.0.1 on a port of the kernel's choosing; a thread accepts
// every connection, reads and discards what arrives, and sends nothing, so
// a client waits for an answer that never comes. The destructor stops the
// thread and closes every socket.
//
// Construct and destroy on one thread; clients may connect from any thread.
class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  std::uint16_t port() const { return port_; }
  // Connections accepted so far.
  int accepted() const { return accepted_.load(); }

 private:
  void Run();

  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> accepted_{0};
  std::thread thread_;
};

}  // namespace transfertest
