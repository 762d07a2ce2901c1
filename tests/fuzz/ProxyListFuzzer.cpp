// Reads arbitrary proxy lists for both schemes. A found proxy has a host, a
// missing one leaves host and port empty.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "util/DetectSystemProxy.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string list(reinterpret_cast<const char*>(data), size);
  for (const char* scheme : {"http", "https"}) {
    std::string host = "stale";
    uint32 port = 1;
    const bool found = FindProxyInList(list, scheme, host, port);
    if (found == host.empty()) std::abort();
    if (!found && port != 0) std::abort();
    if (port > 2147483647u) std::abort();
    if (host.find_first_of("; \t") != std::string::npos) std::abort();
  }
  return 0;
}
