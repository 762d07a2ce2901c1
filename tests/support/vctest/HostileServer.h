// A loopback HTTP server that answers every request with 200 and a body that
// is too big or too slow: a body of any declared size (a gibibyte) streamed
// from a small buffer, never held in memory, optionally dripped a few bytes
// a second.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vctest {

// Listens on 127.0.0.1 on a port of the kernel's choosing. Each connection
// gets its own thread: it reads the request head, sends the status line, a
// Content-Length of `bodyBytes` (unless told not to) and `contentType`, then `bodyPrefix` and
// filler bytes ("a") up to `bodyBytes`, until the client goes away or the
// server stops. With `bytesPerSecond` above 0 the body is sent one byte at a
// time at that rate (headers at once), so a client sees a transfer that
// moves but never ends.
//
// Construct and destroy on one thread; clients may connect from any thread.
class HostileServer {
 public:
  struct Options {
    std::uint64_t bodyBytes = 1ULL << 30;
    std::string bodyPrefix;
    std::string contentType = "application/json";
    unsigned bytesPerSecond = 0;  // 0: as fast as the client reads
    // The status line and headers dripped too, at the same rate: an answer
    // to a HEAD that never completes.
    bool dripHead = false;
    // Without Content-Length the body ends when the connection closes.
    bool declareLength = true;
  };

  explicit HostileServer(Options options);
  ~HostileServer();
  HostileServer(const HostileServer&) = delete;
  HostileServer& operator=(const HostileServer&) = delete;

  // What connections accepted from now on get; those running keep theirs.
  void Change(Options options);

  std::uint16_t port() const { return port_; }
  // "http://127.0.0.1:PORT", without a trailing slash.
  std::string url() const;
  // Connections accepted so far, and body bytes sent to all of them.
  int accepted() const { return accepted_.load(); }
  std::uint64_t bodyBytesSent() const { return sent_.load(); }

 private:
  void Accept();
  void Serve(int client, const Options& options);
  bool Drip(int client, const std::string& text, std::uint64_t bytes, unsigned bytesPerSecond, bool body);

  Options options_;  // guarded by mutex_
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> accepted_{0};
  std::atomic<std::uint64_t> sent_{0};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> connections_;  // guarded by mutex_
};

}  // namespace vctest
