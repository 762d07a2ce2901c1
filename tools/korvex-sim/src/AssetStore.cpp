/*
 * Keeps assets in a map by id and lets only valid ones in. Put and Change both pass through
 * IsValid before they touch the map, and both fill in modification times from the clock. Access to
 * the map happens under mutex_, and Find returns a copy that stays usable after the lock is gone.
 */
#include "korvex_sim/AssetStore.h"

#include "IdentifierRules.h"
#include "korvex_sim/Clock.h"
#include "korvex_sim/TimeText.h"

namespace korvex_sim {

AssetStore::AssetStore(const Clock& clock) : clock_(clock) {}

// An empty date or extension passes, but lowResolutionExtension has no such exemption.
bool AssetStore::IsValid(const Asset& asset) const {
    if (!IdentifierRules::IsIdentifier(asset.id)) {
        return false;
    }
    if (!asset.dateModified.empty() && !TimeText::IsAssetTime(asset.dateModified)) {
        return false;
    }
    // The extension ends up in a JSON array member and in rendition names.
    if (!asset.extension.empty() && !IdentifierRules::IsIdentifier(asset.extension)) {
        return false;
    }
    return IdentifierRules::IsIdentifier(asset.lowResolutionExtension);
}

bool AssetStore::Put(Asset asset) {
    if (!IsValid(asset)) {
        return false;
    }
    if (asset.dateModified.empty()) {
        asset.dateModified = TimeText::FormatAssetTime(clock_.NowSeconds());
    }
    std::lock_guard lock(mutex_);
    // The move takes place in the assignment, after asset.id has served as the key.
    assets_[asset.id] = std::move(asset);
    return true;
}

// Edits a copy, so a refused or throwing change leaves the stored asset untouched. The callback
// runs with mutex_ held and must not call this store.
bool AssetStore::Change(const std::string& id, const std::function<void(Asset&)>& change) {
    std::lock_guard lock(mutex_);
    const auto found = assets_.find(id);
    if (found == assets_.end()) {
        return false;
    }
    Asset changed = found->second;
    change(changed);
    // Keeps the id equal to the map key, whatever the callback did.
    changed.id = id;
    // New content with an unchanged date gets the current time; a date the callback altered is
    // kept.
    if (changed.original != found->second.original && changed.dateModified == found->second.dateModified) {
        changed.dateModified = TimeText::FormatAssetTime(clock_.NowSeconds());
    }
    if (!IsValid(changed) || changed.dateModified.empty()) {
        return false;
    }
    found->second = std::move(changed);
    return true;
}

bool AssetStore::Remove(const std::string& id) {
    std::lock_guard lock(mutex_);
    return assets_.erase(id) > 0;
}

std::optional<Asset> AssetStore::Find(const std::string& id) const {
    std::lock_guard lock(mutex_);
    const auto found = assets_.find(id);
    if (found == assets_.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace korvex_sim
