/*
 * Makes a uniquely named folder and owns it through path_: a non-empty path_ means there is a
 * folder to delete, an empty one that nothing is owned. The destructor and move assignment both
 * delete through removeNow, and a move empties its source so that two objects don't own the same
 * folder. File content goes to a neighbouring name first and reaches its target by rename.
 */
#include "vctest/TempFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace vctest {

namespace {

std::filesystem::path baseFolder()
{
    const char* configured = std::getenv("TMPDIR");
    if (configured != nullptr && configured[0] != '\0')
        return configured;
    return "/tmp";
}

}  // namespace

TempFolder::TempFolder(std::string_view prefix)
{
    std::string pattern = (baseFolder() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the six X characters in place, so it needs a writable, null-terminated
    // copy; the final name is read back from it.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr)
        throw std::runtime_error("mkdtemp(" + pattern + ") failed: " + std::strerror(errno));
    path_ = buffer.data();
}

TempFolder::~TempFolder()
{
    removeNow();
}

TempFolder::TempFolder(TempFolder&& other) noexcept : path_(std::move(other.path_))
{
    // A moved-from path has an unspecified value, so it is cleared here; otherwise the source's
    // destructor could delete the folder.
    other.path_.clear();
}

TempFolder& TempFolder::operator=(TempFolder&& other) noexcept
{
    if (this == &other)
        return *this;
    removeNow();
    path_ = std::move(other.path_);
    other.path_.clear();
    return *this;
}

void TempFolder::removeNow() noexcept
{
    if (path_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    path_.clear();
}

std::filesystem::path TempFolder::writeFile(const std::filesystem::path& relativePath, std::string_view content,
                                            std::filesystem::perms permissions) const
{
    const std::filesystem::path target = path_ / relativePath;
    writeFileAtomically(target, content, permissions);
    return target;
}

void TempFolder::writeFileAtomically(const std::filesystem::path& target, std::string_view content,
                                     std::filesystem::perms permissions)
{
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path());
    std::filesystem::path temporary = target;
    // The temporary file sits in the target's own folder, as server.pem.partial for server.pem, so
    // the rename stays within one file system.
    temporary += ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        // Closing flushes buffered data, so a late write error is still seen by the check below.
        out.close();
        if (!out)
            throw std::runtime_error("cannot write " + temporary.string());
    }
    // Set before the rename, so the target appears with its final mode.
    std::filesystem::permissions(temporary, permissions);
    std::filesystem::rename(temporary, target);
}

std::filesystem::path TempFolder::makeFolder(const std::filesystem::path& relativePath) const
{
    const std::filesystem::path target = path_ / relativePath;
    std::filesystem::create_directories(target);
    return target;
}

std::string TempFolder::readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace vctest
