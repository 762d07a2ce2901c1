#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace korvex_sim {

// One media entry of a workflow job: a file with a version, served to the
// client as an element of the job's media list. A plain value.
struct WorkflowMedia {
    std::string jobId;                      // [A-Za-z0-9._-]+
    std::string mediaId;                    // [A-Za-z0-9._-]+
    std::string fileName;                   // no "/" and no control characters
    std::string content;                    // bytes of the file
    std::string dateModified;               // YYYY-MM-DDThh:mm:ss+hh:mm; empty = when added
    std::int64_t version = 1;
    std::optional<std::uint64_t> fileSize;  // reported size; unset = size of content
    std::string fileType;                   // answer of the file-type query; empty = extension of fileName

    std::uint64_t ReportedFileSize() const { return fileSize.value_or(content.size()); }
};

} // namespace korvex_sim
