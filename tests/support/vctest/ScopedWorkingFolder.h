#pragma once

#include <filesystem>

namespace vctest {

// Makes `folder` the process's working folder for the lifetime of a test and
// goes back to the previous one. Main test thread only: the working folder is
// process-wide, so nothing else may resolve relative paths meanwhile. Throws
// std::filesystem::filesystem_error when the folder cannot be entered.
class ScopedWorkingFolder {
public:
    explicit ScopedWorkingFolder(const std::filesystem::path& folder);
    ~ScopedWorkingFolder();
    ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
    ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace vctest
