/*
 * Runs a small loopback HTTP server whose replies are written by a test's script. One background
 * thread accepts clients in turn, reads a request head, stores it and hands the connection to the
 * script. The stored heads are shared with the test under a mutex, and the waits are short so that
 * a stop is noticed soon.
 */
#include "ScriptedServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

#include "vctest/LoopbackListener.h"

namespace statechecktest {

bool ScriptedServer::Connection::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    if (stopping_) return false;
    pollfd writable{socket_, POLLOUT, 0};
    // A full send buffer only delays the loop by 50 ms, after which the stop flag is looked at
    // again.
    if (::poll(&writable, 1, 50) <= 0) continue;
    // MSG_NOSIGNAL turns a closed peer into an error result instead of a SIGPIPE that would end
    // the process.
    const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

bool ScriptedServer::Connection::Pause(std::chrono::milliseconds duration) {
  const auto until = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < until) {
    if (stopping_) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return !stopping_;
}

ScriptedServer::ScriptedServer(Script script) : script_(std::move(script)) {
  // Must precede the thread, which polls this socket at once.
  listener_ = vctest::ListenOnLoopback(port_);
  thread_ = std::thread([this] { Run(); });
}

ScriptedServer::~ScriptedServer() {
  stopping_ = true;
  // The join comes before the close, so the thread never polls a closed descriptor.
  thread_.join();
  ::close(listener_);
}

std::string ScriptedServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<std::string> ScriptedServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void ScriptedServer::Run() {
  while (!stopping_) {
    pollfd listening{listener_, POLLIN, 0};
    if (::poll(&listening, 1, 50) <= 0) continue;
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    Serve(client);
    ::close(client);
  }
}

void ScriptedServer::Serve(int client) {
  std::string head;
  char buffer[4096];
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (head.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < giveUp && !stopping_) {
    pollfd readable{client, POLLIN, 0};
    if (::poll(&readable, 1, 50) <= 0) continue;
    const ssize_t received = ::recv(client, buffer, sizeof buffer, 0);
    if (received <= 0) return;
    head.append(buffer, static_cast<std::size_t>(received));
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The lock ends with this block, so requests() does not wait for a slow script.
    requests_.push_back(head);
  }
  Connection connection(client, stopping_);
  script_(connection);
}

}  // namespace statechecktest
