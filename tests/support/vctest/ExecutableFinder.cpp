/*
 * Resolves a bare program name to the first executable file in a list of folders. The list is
 * built anew on each call, the folders of PATH first and the caller's extra ones after them, so
 * PATH wins when both have the program. No match gives an empty result.
 */
#include "vctest/ExecutableFinder.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace vctest {

namespace {

std::vector<std::filesystem::path> pathFolders()
{
    std::vector<std::filesystem::path> folders;
    const char* path = std::getenv("PATH");
    if (path == nullptr)
        return folders;
    std::string remaining = path;
    std::size_t start = 0;
    while (start <= remaining.size()) {
        const std::size_t end = remaining.find(':', start);
        // "/usr/bin::/bin" yields /usr/bin and /bin: the empty entry between the colons is
        // dropped, not read as the current folder.
        const std::string folder = remaining.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!folder.empty())
            folders.emplace_back(folder);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return folders;
}

bool isExecutableFile(const std::filesystem::path& candidate)
{
    std::error_code error;
    // With the error code argument, a folder that cannot be read counts as no match instead of
    // throwing.
    return std::filesystem::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<std::filesystem::path> ExecutableFinder::find(std::string_view name,
                                                            const std::vector<std::filesystem::path>& extraFolders)
{
    if (name.empty() || name.find('/') != std::string_view::npos)
        return std::nullopt;
    std::vector<std::filesystem::path> folders = pathFolders();
    folders.insert(folders.end(), extraFolders.begin(), extraFolders.end());
    for (const std::filesystem::path& folder : folders) {
        std::filesystem::path candidate = folder / name;
        if (candidate.is_absolute() && isExecutableFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

}  // namespace vctest
