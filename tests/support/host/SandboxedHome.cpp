#include "SandboxedHome.h"

#include <cstdlib>

namespace vctest {
namespace {
constexpr const char* kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR",
                                      "http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY",
                                      "no_proxy", "NO_PROXY", "BROWSER"};
}

SandboxedHome::SandboxedHome() : folder_("vchome") {
  for (const char* name : kVariables) {
    const char* value = std::getenv(name);
    saved_[name] = value == nullptr ? std::nullopt : std::optional<std::string>(value);
    ::unsetenv(name);
  }
  ::setenv("HOME", path().c_str(), 1);
}

SandboxedHome::~SandboxedHome() {
  for (const auto& [name, value] : saved_) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
}

}  // namespace vctest
