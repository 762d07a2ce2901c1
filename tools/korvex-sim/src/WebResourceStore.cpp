/*
 * Keeps web resources by path. Put checks path, redirect and content type before it takes the
 * lock, so a refused resource changes nothing; Find hands out copies, which stay usable when the
 * entry is replaced or removed.
 */
#include "korvex_sim/WebResourceStore.h"

#include "HttpStatus.h"
#include "korvex_sim/Clock.h"

#include <array>

namespace korvex_sim {

namespace {

bool HasControlCharacter(const std::string& text) {
    for (char character : text) {
        const auto code = static_cast<unsigned char>(character);
        // Line breaks are among these; in a header value they would end the line early.
        if (code < 0x20 || code == 0x7F) {
            return true;
        }
    }
    return false;
}

} // namespace

WebResourceStore::WebResourceStore(const Clock& clock) : clock_(clock) {}

bool WebResourceStore::IsReservedPath(const std::string& path) {
    // Matched as prefixes: "/_control" has no closing slash, so "/_controls" is taken too, while
    // "/media" below is compared whole and "/media/logo.png" stays free.
    static constexpr std::array<const char*, 7> reserved = {
        "/_control", "/_files/", "/_workflow/", "/_hops/", "/api/", "/v6/", "/v4/media/",
    };
    for (const char* prefix : reserved) {
        if (path.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return path == "/media" || path == "/media/";
}

bool WebResourceStore::Put(WebResource resource) {
    const std::string& path = resource.path;
    if (path.empty() || path.front() != '/' || path.find("..") != std::string::npos || HasControlCharacter(path) ||
        IsReservedPath(path)) {
        return false;
    }
    // Status 0 means no redirect; the location is then not looked at.
    if (resource.redirectStatus != 0 &&
        (!HttpStatus::IsRedirect(resource.redirectStatus) || resource.redirectLocation.empty() ||
         HasControlCharacter(resource.redirectLocation))) {
        return false;
    }
    if (HasControlCharacter(resource.contentType)) {
        return false;
    }
    if (resource.lastModified == 0) {
        resource.lastModified = clock_.NowSeconds();
    }
    std::lock_guard lock(mutex_);
    // std::move is only a cast, so the key is read from resource.path before the assignment
    // empties it.
    resources_[resource.path] = std::move(resource);
    return true;
}

bool WebResourceStore::Remove(const std::string& path) {
    std::lock_guard lock(mutex_);
    return resources_.erase(path) > 0;
}

std::optional<WebResource> WebResourceStore::Find(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = resources_.find(path);
    if (found == resources_.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace korvex_sim
