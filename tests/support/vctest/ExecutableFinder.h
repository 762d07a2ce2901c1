#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace vctest {

// Finds a program the way a shell would (each folder of $PATH in turn), then
// in the given extra folders, which matter for servers such as nginx that
// Debian installs in /usr/sbin, outside an ordinary user's PATH.
//
// Thread: any.
class ExecutableFinder {
public:
    static std::optional<std::filesystem::path> find(std::string_view name,
                                                     const std::vector<std::filesystem::path>& extraFolders = {});
};

}  // namespace vctest
