/*
 * Saves each variable's earlier value in a list before changing it; the destructor walks that list
 * backwards.
 */
#include "vctest/ScopedEnvironment.h"

#include <cstdlib>

namespace vctest {
namespace {

void Apply(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(name.c_str());
    }
}

}  // namespace

ScopedEnvironment::~ScopedEnvironment() {
    // Order matters for a name changed twice: starting at 1, setting 2 then 3 saves 1 and 2, so
    // undoing gives 2, then 1.
    for (auto entry = saved_.rbegin(); entry != saved_.rend(); ++entry) Apply(entry->first, entry->second);
}

void ScopedEnvironment::Set(const std::string& name, const std::optional<std::string>& value) {
    const char* old = std::getenv(name.c_str());
    // Copied before Apply, because setenv may invalidate the pointer getenv returned.
    saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    Apply(name, value);
}

void ScopedEnvironment::ClearProxyVariables() {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                             "no_proxy", "NO_PROXY"}) {
        Unset(name);
    }
}

}  // namespace vctest
