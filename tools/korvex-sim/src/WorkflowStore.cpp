/*
 * Keeps workflow media grouped by job, in the order they were first put. Put validates and fills
 * in the date before locking, and the finders return copies, so no caller holds a reference into
 * the map once the mutex is released.
 */
#include "korvex_sim/WorkflowStore.h"

#include "IdentifierRules.h"
#include "korvex_sim/Clock.h"
#include "korvex_sim/TimeText.h"

#include <algorithm>

namespace korvex_sim {

WorkflowStore::WorkflowStore(const Clock& clock) : clock_(clock) {}

bool WorkflowStore::Put(WorkflowMedia media) {
    if (!IdentifierRules::IsIdentifier(media.jobId) || !IdentifierRules::IsIdentifier(media.mediaId) ||
        !IdentifierRules::IsFileName(media.fileName)) {
        return false;
    }
    if (!media.dateModified.empty() && !TimeText::IsWorkflowTime(media.dateModified)) {
        return false;
    }
    if (media.dateModified.empty()) {
        // A missing date becomes the clock's current time, in the same format that a given date is
        // checked for.
        media.dateModified = TimeText::FormatWorkflowTime(clock_.NowSeconds());
    }
    std::lock_guard lock(mutex_);
    // Creates the list for a new job. The checks above come first, so a refused entry leaves no
    // empty job behind.
    auto& list = jobs_[media.jobId];
    const auto same = std::find_if(list.begin(), list.end(),
                                   [&](const WorkflowMedia& entry) { return entry.mediaId == media.mediaId; });
    // The same media id in the same job replaces the entry in place and keeps its position.
    if (same != list.end()) {
        *same = std::move(media);
    } else {
        list.push_back(std::move(media));
    }
    return true;
}

bool WorkflowStore::RemoveJob(const std::string& jobId) {
    std::lock_guard lock(mutex_);
    return jobs_.erase(jobId) > 0;
}

std::optional<std::vector<WorkflowMedia>> WorkflowStore::FindJob(const std::string& jobId) const {
    std::lock_guard lock(mutex_);
    const auto found = jobs_.find(jobId);
    if (found == jobs_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<WorkflowMedia> WorkflowStore::FindMedia(const std::string& jobId, const std::string& mediaId) const {
    std::lock_guard lock(mutex_);
    const auto found = jobs_.find(jobId);
    if (found == jobs_.end()) {
        return std::nullopt;
    }
    for (const auto& media : found->second) {
        if (media.mediaId == mediaId) {
            return media;
        }
    }
    return std::nullopt;
}

} // namespace korvex_sim
