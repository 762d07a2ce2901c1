#include "vctest/HostileServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "vctest/LoopbackListener.h"

namespace vctest {
namespace {

constexpr int kPollMilliseconds = 50;

// Sends all of `data`, waiting while the socket is full; false when the
// client went away or `stopping` was raised.
bool SendAll(int socket, const char* data, std::size_t size, const std::atomic<bool>& stopping) {
  while (size > 0) {
    if (stopping) return false;
    pollfd writable{socket, POLLOUT, 0};
    if (::poll(&writable, 1, kPollMilliseconds) <= 0) continue;
    const ssize_t written = ::send(socket, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Reads until the end of the request head; false when the client went away.
bool ReadRequestHead(int socket, const std::atomic<bool>& stopping) {
  std::string head;
  char buffer[4096];
  while (!stopping && head.find("\r\n\r\n") == std::string::npos) {
    pollfd readable{socket, POLLIN, 0};
    if (::poll(&readable, 1, kPollMilliseconds) <= 0) continue;
    const ssize_t received = ::recv(socket, buffer, sizeof buffer, 0);
    if (received <= 0) return false;
    head.append(buffer, static_cast<std::size_t>(received));
  }
  return !stopping;
}

}  // namespace

HostileServer::HostileServer(Options options) : options_(std::move(options)) {
  listener_ = ListenOnLoopback(port_);
  acceptor_ = std::thread([this] { Accept(); });
}

HostileServer::~HostileServer() {
  stopping_ = true;
  acceptor_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  for (std::thread& connection : connections_) connection.join();
  ::close(listener_);
}

std::string HostileServer::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void HostileServer::Accept() {
  while (!stopping_) {
    pollfd readable{listener_, POLLIN, 0};
    if (::poll(&readable, 1, kPollMilliseconds) <= 0) continue;
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    ++accepted_;
    std::lock_guard<std::mutex> lock(mutex_);
    connections_.emplace_back([this, client, options = options_] {
      Serve(client, options);
      ::close(client);
    });
  }
}

void HostileServer::Change(Options options) {
  std::lock_guard<std::mutex> lock(mutex_);
  options_ = std::move(options);
}

void HostileServer::Serve(int client, const Options& options) {
  if (!ReadRequestHead(client, stopping_)) return;
  std::string head = "HTTP/1.1 200 OK\r\nContent-Type: " + options.contentType + "\r\n";
  if (options.declareLength) head += "Content-Length: " + std::to_string(options.bodyBytes) + "\r\n";
  head += "Connection: close\r\n\r\n";
  if (options.dripHead) {
    if (!Drip(client, head, head.size(), options.bytesPerSecond, false)) return;
  } else if (!SendAll(client, head.data(), head.size(), stopping_)) {
    return;
  }
  Drip(client, options.bodyPrefix, options.bodyBytes, options.bytesPerSecond, true);
}

// Sends `bytes` bytes: `text`, then filler ("a"); counted as body bytes sent
// when `body`. Unthrottled: 64 KiB
// pieces. Dripped: a tenth of a second's worth (at least a byte) per piece,
// the pause between pieces keeping the rate. False when the client went
// away or the server stops.
bool HostileServer::Drip(int client, const std::string& text, std::uint64_t bytes, unsigned bytesPerSecond, bool body) {
  const bool dripped = bytesPerSecond > 0;
  const std::size_t piece = dripped ? std::max<std::size_t>(1, bytesPerSecond / 10) : 64 * 1024;
  const auto pause =
      dripped ? std::chrono::microseconds(1'000'000ULL * piece / bytesPerSecond) : std::chrono::microseconds(0);
  const std::string filler(piece, 'a');
  std::uint64_t offset = 0;
  auto next = std::chrono::steady_clock::now();
  while (offset < bytes) {
    if (stopping_) return false;
    const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(piece, bytes - offset));
    std::string data;
    if (offset < text.size()) data = text.substr(static_cast<std::size_t>(offset), size);
    data.append(filler, 0, size - data.size());
    if (!SendAll(client, data.data(), data.size(), stopping_)) return false;
    offset += data.size();
    if (body) sent_ += data.size();
    if (!dripped) continue;
    next += pause;
    while (!stopping_ && std::chrono::steady_clock::now() < next) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace vctest
