#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vctest {

// Changes environment variables for the lifetime of a test and puts each one
// back as it was, last change first. Main test thread only: setenv is not
// thread-safe, so no other thread may read the environment while it changes.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    // Sets `name` to `value`; nullopt unsets it.
    void Set(const std::string& name, const std::optional<std::string>& value);
    void Unset(const std::string& name) { Set(name, std::nullopt); }
    // Unsets every proxy variable libcurl and the platform layer read.
    void ClearProxyVariables();

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace vctest
