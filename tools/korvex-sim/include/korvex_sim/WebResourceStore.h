#pragma once

#include "korvex_sim/WebResource.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace korvex_sim {

class Clock;

// Plain web resources by path. Thread-safe: every operation takes the store's
// own lock and hands out copies.
class WebResourceStore {
public:
    explicit WebResourceStore(const Clock& clock);

    // Adds or replaces the resource at its path. False when the path does not
    // start with "/", contains "..", or lies under a path the service itself
    // uses (the API, the control API, signed files, workflow files, hops).
    bool Put(WebResource resource);

    bool Remove(const std::string& path);
    std::optional<WebResource> Find(const std::string& path) const;

    static bool IsReservedPath(const std::string& path);

private:
    const Clock& clock_;
    mutable std::mutex mutex_;
    std::map<std::string, WebResource> resources_;
};

} // namespace korvex_sim
