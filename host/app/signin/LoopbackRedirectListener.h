// The loopback end of a native application's sign-in (RFC 8252, 7.3): a
// listener on 127.0.0.1 only, on a port the system picks, that takes the one
// redirect of the browser back from the authorization endpoint.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>

namespace vchost_app {

// One HTTP request the listener read: its method, path and decoded query.
struct RedirectRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> query;  // first occurrence of a name wins
};

// What the caller answers a request with: a status and a short HTML page;
// `last` stops the listener after this answer.
struct RedirectAnswer {
  int status = 400;
  std::string page;
  bool last = false;
};

// Main thread; one object per sign-in. Nothing of it is shared.
class LoopbackRedirectListener {
 public:
  LoopbackRedirectListener() = default;
  ~LoopbackRedirectListener();
  LoopbackRedirectListener(const LoopbackRedirectListener&) = delete;
  LoopbackRedirectListener& operator=(const LoopbackRedirectListener&) = delete;

  // Binds 127.0.0.1 on a free port and listens. False with the system's
  // reason in `why`.
  bool Open(std::string& why);
  int Port() const { return port_; }

  enum class Outcome { kTaken, kTimedOut, kInterrupted, kFailed };

  // Serves requests one at a time until `decide` marks an answer as the last
  // (kTaken), `deadline` passes (kTimedOut), `interrupted` answers true
  // (kInterrupted, polled about every 200 ms) or accepting fails (kFailed,
  // reason in `why`). A request that is not complete within 10 seconds or
  // is larger than 8 KiB is answered 400 without asking `decide`. The
  // listening socket is closed before the last answer is written, so a
  // second request after it is refused by the system.
  Outcome Serve(const std::function<RedirectAnswer(const RedirectRequest&)>& decide,
                std::chrono::steady_clock::time_point deadline, const std::function<bool()>& interrupted,
                std::string& why);

  // Parses the head of a request ("GET /callback?a=1 HTTP/1.1\r\n...");
  // false when it is not a well-formed request line with a decodable query.
  static bool ParseRequest(const std::string& head, RedirectRequest& request);

 private:
  void Close();

  int socket_ = -1;
  int port_ = 0;
};

}  // namespace vchost_app
