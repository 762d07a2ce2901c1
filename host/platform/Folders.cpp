#include "platform/Folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace vcplatform {
namespace {

// The value of an environment variable when it is an absolute path; relative
// values are ignored as the XDG base-directory rules demand.
std::optional<std::string> AbsolutePathFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') {
    return std::nullopt;
  }
  return std::string(value);
}

std::string JoinPath(std::string base, std::string_view leaf) {
  while (base.size() > 1 && base.back() == '/') {
    base.pop_back();
  }
  if (base != "/") {
    base += '/';
  }
  base += leaf;
  return base;
}

// $VARIABLE when absolute, else $HOME/fallback_under_home.
std::optional<std::string> XdgFolder(const char* variable, std::string_view fallback_under_home) {
  if (auto value = AbsolutePathFromEnvironment(variable)) {
    return value;
  }
  auto home = AbsolutePathFromEnvironment("HOME");
  if (!home) {
    return std::nullopt;
  }
  return JoinPath(*home, fallback_under_home);
}

bool IsFolder(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// mkdir that treats an existing folder (made by us earlier or by a concurrent
// caller) as success.
bool MakeOneFolder(const std::string& path, mode_t mode) {
  if (::mkdir(path.c_str(), mode) == 0) {
    return true;
  }
  return errno == EEXIST && IsFolder(path);
}

}  // namespace

std::optional<std::string> LocalAppDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::optional<std::string> DocumentsFolder() { return XdgFolder("XDG_DOCUMENTS_DIR", "Documents"); }

std::optional<std::string> ProfileFolder() {
  auto config = XdgFolder("XDG_CONFIG_HOME", ".config");
  if (!config) {
    return std::nullopt;
  }
  return JoinPath(*config, "vchost");
}

bool EnsureFolder(const std::string& path, mode_t mode) {
  if (path.empty() || path[0] != '/') {
    return false;
  }
  if (IsFolder(path)) {
    return true;
  }
  // Walk the components from the root, creating what is missing.
  std::string::size_type position = 1;
  while (position <= path.size()) {
    auto slash = path.find('/', position);
    if (slash == std::string::npos) {
      slash = path.size();
    }
    if (slash > position) {
      if (!MakeOneFolder(path.substr(0, slash), mode)) {
        return false;
      }
    }
    position = slash + 1;
  }
  return IsFolder(path);
}

}  // namespace vcplatform
