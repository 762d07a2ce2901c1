// Parses arbitrary bytes as the request head that reaches vchost signin's
// loopback listener (anything on the machine may connect to it). A parsed
// request has a method without blanks and a path starting with "/" that
// holds no "?" (the query is split off), and parsing it again gives the
// same request.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "signin/LoopbackRedirectListener.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string head(reinterpret_cast<const char*>(data), size);
  vchost_app::RedirectRequest request;
  if (!vchost_app::LoopbackRedirectListener::ParseRequest(head, request)) return 0;
  if (request.method.empty() || request.method.find(' ') != std::string::npos) std::abort();
  if (request.path.empty() || request.path.front() != '/' || request.path.find('?') != std::string::npos) std::abort();
  vchost_app::RedirectRequest again;
  if (!vchost_app::LoopbackRedirectListener::ParseRequest(head, again) || again.query != request.query ||
      again.path != request.path)
    std::abort();
  return 0;
}
