#pragma once

#include "korvex_sim/WorkflowMedia.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace korvex_sim {

class Clock;

// Workflow jobs and their media lists, in order of adding. Thread-safe: every
// operation takes the store's own lock and hands out copies.
class WorkflowStore {
public:
    explicit WorkflowStore(const Clock& clock);

    // Adds the media entry to its job (creating the job) or replaces the entry
    // with the same media id. False when an id or the file name is malformed.
    bool Put(WorkflowMedia media);

    bool RemoveJob(const std::string& jobId);
    std::optional<std::vector<WorkflowMedia>> FindJob(const std::string& jobId) const;
    std::optional<WorkflowMedia> FindMedia(const std::string& jobId, const std::string& mediaId) const;

private:
    const Clock& clock_;
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<WorkflowMedia>> jobs_;
};

} // namespace korvex_sim
