/*
 * Records the current folder before entering the new one; the destructor returns there, ignoring
 * errors because it must not throw.
 */
#include "vctest/ScopedWorkingFolder.h"

#include <system_error>

namespace vctest {

ScopedWorkingFolder::ScopedWorkingFolder(const std::filesystem::path& folder)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
}

ScopedWorkingFolder::~ScopedWorkingFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

}  // namespace vctest
