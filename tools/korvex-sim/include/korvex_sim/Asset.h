#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace korvex_sim {

// One asset of the simulated service: its metadata and the bytes of its two
// renditions. A plain value; the store that holds it provides the locking.
struct Asset {
    std::string id;                                 // [A-Za-z0-9._-]+
    std::string name;                               // display name, e.g. "photo.jpg"
    std::string original;                           // bytes of the high-resolution original
    std::string lowResolution;                      // bytes of the low-resolution rendition
    std::string lowResolutionExtension = "jpg";     // extension of the rendition's URL
    std::string dateModified;                       // YYYY-MM-DDThh:mm:ssZ; empty = when added
    std::string extension;                          // extension of the original, lower case, no dot
    std::optional<std::uint64_t> fileSize;          // reported size; unset = size of original
    bool reportsFileSize = true;                    // false: the metadata answer has no "fileSize" member
    std::string thul;                               // rendition URL to report; empty = the simulator's own
    std::string fileType;                           // answer of the file-type query; empty = extension

    std::uint64_t ReportedFileSize() const { return fileSize.value_or(original.size()); }
    std::string ReportedFileType() const { return fileType.empty() ? extension : fileType; }
};

} // namespace korvex_sim
