#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vctest {

// A fresh, private (mode 0700) folder under $TMPDIR, or /tmp when that is unset,
// removed with everything inside it when the object is destroyed.
//
// Thread: one thread at a time; the folder itself may be used from any thread
// and from child processes while the object lives.
class TempFolder {
public:
    // Throws std::runtime_error when the folder cannot be made.
    explicit TempFolder(std::string_view prefix = "vctest");
    ~TempFolder();

    TempFolder(TempFolder&& other) noexcept;
    TempFolder& operator=(TempFolder&& other) noexcept;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Empty after the object was moved from.
    const std::filesystem::path& path() const { return path_; }
    // The path of `name` inside the folder, as text.
    std::string child(std::string_view name) const { return (path_ / name).string(); }

    // Writes `content` to `relativePath` inside the folder through a temporary
    // name and a rename, so a reader never sees a half-written file. Parent
    // folders are created. Returns the full path; throws std::runtime_error on failure.
    std::filesystem::path writeFile(const std::filesystem::path& relativePath, std::string_view content,
                                    std::filesystem::perms permissions = std::filesystem::perms::owner_read |
                                                                         std::filesystem::perms::owner_write) const;

    // The same for any path: temporary name beside it, then rename.
    static void writeFileAtomically(const std::filesystem::path& target, std::string_view content,
                                    std::filesystem::perms permissions = std::filesystem::perms::owner_read |
                                                                         std::filesystem::perms::owner_write);

    // Makes `relativePath` (and its parents) inside the folder; returns the full path.
    std::filesystem::path makeFolder(const std::filesystem::path& relativePath) const;

    // The whole content of a file, or an empty string when it cannot be read.
    static std::string readFile(const std::filesystem::path& path);

private:
    void removeNow() noexcept;

    std::filesystem::path path_;
};

}  // namespace vctest
