// A loopback TCP server that answers each connection with whatever bytes a
// test scripts: broken, dripping, endless or no answers at all.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace statechecktest {

// Listens on 127.0.0.1 on a port of the kernel's choosing. One thread
// accepts the connections one after the other; for each it reads the
// request head (up to the blank line), records it and runs the script,
// then closes the connection. The destructor stops the thread, waking a
// script that waits or writes.
//
// Construct and destroy on one thread; clients may connect from any thread.
class ScriptedServer {
 public:
  // What a script writes to: Send fails once the client is gone or the
  // server stops; Pause returns false when the server stops.
  class Connection {
   public:
    Connection(int socket, const std::atomic<bool>& stopping) : socket_(socket), stopping_(stopping) {}
    bool Send(std::string_view bytes);
    bool Pause(std::chrono::milliseconds duration);

   private:
    int socket_;
    const std::atomic<bool>& stopping_;
  };
  using Script = std::function<void(Connection&)>;

  explicit ScriptedServer(Script script);
  ~ScriptedServer();
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  std::string url(std::string_view path = "/") const;
  // The request heads received so far.
  std::vector<std::string> requests() const;

 private:
  void Run();
  void Serve(int client);

  Script script_;
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace statechecktest
