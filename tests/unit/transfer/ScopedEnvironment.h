// Setting environment variables for the length of a test.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace transfertest {

// Sets (or, with nullopt, unsets) variables and restores their earlier
// values on destruction. Main thread only, before any transfer thread runs:
// the environment has no lock.
class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  void Set(const std::string& name, const std::optional<std::string>& value);
  // Unsets every proxy variable libcurl and the platform layer read.
  void ClearProxyVariables();

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace transfertest
