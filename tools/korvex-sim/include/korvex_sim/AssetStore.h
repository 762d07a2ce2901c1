#pragma once

#include "korvex_sim/Asset.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace korvex_sim {

class Clock;

// The assets of the simulated service, by identifier. Thread-safe: every
// operation takes the store's own lock and hands out copies.
class AssetStore {
public:
    explicit AssetStore(const Clock& clock);

    // Adds the asset or replaces the one with the same id. An empty
    // dateModified becomes the clock's now. False (nothing stored) when the id
    // is not made of [A-Za-z0-9._-] or the dates are malformed.
    bool Put(Asset asset);

    // Runs change on the stored asset under the lock. When the original's bytes
    // changed and dateModified did not, dateModified becomes now, as the real
    // service does on a new upload. False when there is no such asset or the
    // changed asset is invalid (the change is then discarded).
    bool Change(const std::string& id, const std::function<void(Asset&)>& change);

    bool Remove(const std::string& id);
    std::optional<Asset> Find(const std::string& id) const;

private:
    bool IsValid(const Asset& asset) const;

    const Clock& clock_;
    mutable std::mutex mutex_;
    std::map<std::string, Asset> assets_;
};

} // namespace korvex_sim
