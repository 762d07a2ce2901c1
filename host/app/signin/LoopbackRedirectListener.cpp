/*
 * Runs a small blocking HTTP server on the loopback address until one request is answered as the
 * last. Open must succeed before Serve, which accepts one connection at a time, reads its head,
 * parses it, lets the caller's function choose the answer, writes that and closes the connection.
 * Waiting for clients and for their bytes is cut into short polls so that deadlines and
 * interruption are noticed. The listening socket is the state that ties the calls together.
 */
#include "signin/LoopbackRedirectListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <optional>

namespace vchost_app {
namespace {

// Compared before each read, not after it: a head of 8192 bytes may still take one more buffer of
// 1024, so it never grows beyond 9216 bytes.
constexpr std::size_t kMaximumHead = 8192;
constexpr auto kRequestBound = std::chrono::seconds(10);

int HexValue(char character) {
  if (character >= '0' && character <= '9') return character - '0';
  if (character >= 'a' && character <= 'f') return character - 'a' + 10;
  if (character >= 'A' && character <= 'F') return character - 'A' + 10;
  return -1;
}

// Undoes form encoding: '+' becomes a space and "%41" becomes 4 * 16 + 1 = 65, 'A'. An escape that
// is cut short or not hexadecimal, such as "%4" or "%zz", gives nullopt, which makes ParseRequest
// refuse the whole request.
std::optional<std::string> Decode(const std::string& text) {
  std::string decoded;
  for (std::size_t index = 0; index < text.size(); ++index) {
    const char character = text[index];
    if (character == '+') {
      decoded.push_back(' ');
    } else if (character != '%') {
      decoded.push_back(character);
    } else {
      const int high = index + 1 < text.size() ? HexValue(text[index + 1]) : -1;
      const int low = index + 2 < text.size() ? HexValue(text[index + 2]) : -1;
      if (high < 0 || low < 0) return std::nullopt;
      decoded.push_back(static_cast<char>(high * 16 + low));
      index += 2;
    }
  }
  return decoded;
}

// The time-out for one poll: never negative, because poll would take that as waiting without end,
// and at most 200 ms, so the calling loop gets to check its other conditions. With 5 s left it
// gives 200, with 50 ms left 50.
int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(std::min<long long>(left.count(), 200));
}

// Reads up to the blank line that ends the head; false when the client
// closes, sends too much or takes too long.
bool ReadHead(int connection, std::string& head) {
  const auto deadline = std::chrono::steady_clock::now() + kRequestBound;
  char buffer[1024];
  // The bare "\n\n" is accepted beside the standard line ends. Reading stops with the buffer that
  // holds the blank line, so bytes of a body may follow it in `head`; ParseRequest looks at the
  // first line only.
  while (head.find("\r\n\r\n") == std::string::npos && head.find("\n\n") == std::string::npos) {
    if (head.size() > kMaximumHead || std::chrono::steady_clock::now() >= deadline) return false;
    pollfd ready{connection, POLLIN, 0};
    const int polled = ::poll(&ready, 1, MillisecondsUntil(deadline));
    if (polled < 0 && errno != EINTR) return false;
    // A time-out or a signal only leads to another round, where the size and the deadline are
    // checked again.
    if (polled <= 0) continue;
    const ssize_t received = ::recv(connection, buffer, sizeof buffer, 0);
    if (received <= 0) return false;
    head.append(buffer, static_cast<std::size_t>(received));
  }
  return true;
}

void WriteAnswer(int connection, const RedirectAnswer& answer) {
  const char* reason = answer.status == 200 ? "OK" : answer.status == 400 ? "Bad Request" : "Error";
  // Content-Length counts the bytes of the page, and "Connection: close" matches Serve, which
  // closes the connection after one answer. The policy header keeps the page from loading scripts,
  // styles or images.
  const std::string text = "HTTP/1.1 " + std::to_string(answer.status) + " " + reason +
                           "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                           "Content-Security-Policy: default-src 'none'\r\nReferrer-Policy: no-referrer\r\n"
                           "Connection: close\r\nContent-Length: " +
                           std::to_string(answer.page.size()) + "\r\n\r\n" + answer.page;
  std::size_t sent = 0;
  while (sent < text.size()) {
    // MSG_NOSIGNAL turns a browser that has already gone into an error return; without it SIGPIPE
    // would by default end the process. send may take only part of the text, hence the loop. A
    // failure is dropped, as the outcome of Serve does not depend on the page arriving.
    const ssize_t written = ::send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    sent += static_cast<std::size_t>(written);
  }
}

}  // namespace

LoopbackRedirectListener::~LoopbackRedirectListener() { Close(); }

// Resetting to -1 lets this run more than once: Serve closes before the last answer and the
// destructor calls it again. Without the reset that second call could close an unrelated
// descriptor that was given the same number.
void LoopbackRedirectListener::Close() {
  if (socket_ >= 0) ::close(socket_);
  socket_ = -1;
}

// Stores the new descriptor without closing an earlier one, so call it only while no socket is
// open.
bool LoopbackRedirectListener::Open(std::string& why) {
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) {
    why = std::strerror(errno);
    return false;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // Port 0 asks the system for a free port; the number is known only after bind, which is why
  // getsockname reads it back.
  address.sin_port = 0;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(socket_, 8) != 0 ||
      ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // Taken before Close, whose own system call may change errno.
    why = std::strerror(errno);
    Close();
    return false;
  }
  port_ = ntohs(address.sin_port);
  return true;
}

// For "GET /callback?a=1 HTTP/1.1" the blanks are at 3 and 17, so the target is the 13 characters
// between them and its '?' at 9 splits it into "/callback" and "a=1". The path stays undecoded. On
// false `request` may be partly filled and must not be used.
bool LoopbackRedirectListener::ParseRequest(const std::string& head, RedirectRequest& request) {
  const std::size_t lineEnd = head.find_first_of("\r\n");
  const std::string line = head.substr(0, lineEnd);
  const std::size_t first = line.find(' ');
  const std::size_t second = first == std::string::npos ? std::string::npos : line.find(' ', first + 1);
  if (first == 0 || second == std::string::npos || line.compare(second + 1, 5, "HTTP/") != 0) return false;
  request.method = line.substr(0, first);
  const std::string target = line.substr(first + 1, second - first - 1);
  if (target.empty() || target.front() != '/') return false;
  const std::size_t question = target.find('?');
  request.path = target.substr(0, question);
  request.query.clear();
  if (question == std::string::npos) return true;
  const std::string query = target.substr(question + 1);
  std::size_t start = 0;
  // "a=1&b=2" has size 7: the first pair ends at 3, the second starts at 4 and ends at 7, and
  // start becomes 8, which ends the loop. Empty pairs, as in "a=1&&b=2", are skipped.
  while (start <= query.size()) {
    const std::size_t end = std::min(query.find('&', start), query.size());
    const std::string pair = query.substr(start, end - start);
    if (!pair.empty()) {
      const std::size_t equals = pair.find('=');
      // Splitting comes before decoding, so an encoded "%26" or "%3D" stays part of its name or
      // value. A name without '=' gets an empty value.
      const auto name = Decode(pair.substr(0, equals));
      const auto value = Decode(equals == std::string::npos ? std::string() : pair.substr(equals + 1));
      if (!name || !value) return false;
      // emplace leaves an existing entry alone, and names are compared decoded: "a=1&%61=2" keeps
      // 1.
      request.query.emplace(*name, *value);
    }
    start = end + 1;
  }
  return true;
}

LoopbackRedirectListener::Outcome LoopbackRedirectListener::Serve(
    const std::function<RedirectAnswer(const RedirectRequest&)>& decide,
    std::chrono::steady_clock::time_point deadline, const std::function<bool()>& interrupted, std::string& why) {
  while (true) {
    if (interrupted()) return Outcome::kInterrupted;
    if (std::chrono::steady_clock::now() >= deadline) return Outcome::kTimedOut;
    pollfd ready{socket_, POLLIN, 0};
    const int polled = ::poll(&ready, 1, MillisecondsUntil(deadline));
    if (polled < 0 && errno != EINTR) {
      why = std::strerror(errno);
      return Outcome::kFailed;
    }
    if (polled <= 0) continue;
    const int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
      // These concern one connection attempt, for instance a client that gave up before it was
      // accepted; the listener itself still works.
      if (errno == EINTR || errno == ECONNABORTED || errno == EAGAIN) continue;
      why = std::strerror(errno);
      return Outcome::kFailed;
    }
    std::string head;
    RedirectRequest request;
    // Starts as status 400 and not last, so a malformed request gets its page and the loop goes on
    // waiting for the real redirect.
    RedirectAnswer answer;
    if (ReadHead(connection, head) && ParseRequest(head, request)) {
      answer = decide(request);
    } else {
      answer.page = "<!DOCTYPE html><title>Bad request</title><p>Not a sign-in redirect.</p>";
    }
    if (answer.last) Close();
    WriteAnswer(connection, answer);
    ::close(connection);
    if (answer.last) return Outcome::kTaken;
  }
}

}  // namespace vchost_app
