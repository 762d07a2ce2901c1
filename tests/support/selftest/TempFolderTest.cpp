/*
 * Checks the life of a TempFolder on the real file system: where it is created, its permissions,
 * its removal, how a move transfers it, and how files are written and read. ScopedTemporaryBase
 * redirects TMPDIR for the first test, so the parent folder is known exactly.
 */
#include "vctest/TempFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace vctest {
namespace {

// Points TMPDIR elsewhere for one test and restores it afterwards.
class ScopedTemporaryBase {
public:
    explicit ScopedTemporaryBase(const std::filesystem::path& base)
    {
        // The value is copied into a string because the pointer from getenv may no longer be valid
        // after the setenv below.
        if (const char* previous = std::getenv("TMPDIR"))
            previous_ = previous;
        ::setenv("TMPDIR", base.c_str(), 1);
    }
    ~ScopedTemporaryBase()
    {
        if (previous_)
            ::setenv("TMPDIR", previous_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    ScopedTemporaryBase(const ScopedTemporaryBase&) = delete;
    ScopedTemporaryBase& operator=(const ScopedTemporaryBase&) = delete;

private:
    // Empty when TMPDIR was not set, which the destructor restores by unsetting it; a variable set
    // to an empty string is put back as such.
    std::optional<std::string> previous_;
};

TEST(TempFolder, IsAPrivateFolderUnderTmpdirRemovedWithItsContent)
{
    const TempFolder base("vctest-base");
    std::filesystem::path made;
    {
        const ScopedTemporaryBase scoped(base.path());
        // Declared after `scoped`, so it is destroyed first, while TMPDIR still points to `base`.
        const TempFolder folder("probe");
        made = folder.path();
        EXPECT_EQ(made.parent_path(), base.path());
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(made.filename().string().rfind("probe-", 0), 0u);
        struct stat status{};
        ASSERT_EQ(::stat(made.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u);
        folder.writeFile("a/b/c.txt", "deep");
        // Together with the nested file above, this leaves content that only a recursive removal
        // can clear.
        folder.makeFolder("empty/inner");
    }
    EXPECT_FALSE(std::filesystem::exists(made));
}

TEST(TempFolder, MoveHandsOverTheFolder)
{
    TempFolder first;
    const std::filesystem::path made = first.path();
    TempFolder second(std::move(first));
    // The moved-from object gives up its path, so just one object is left to remove the folder.
    EXPECT_TRUE(first.path().empty());
    EXPECT_EQ(second.path(), made);

    TempFolder third;
    const std::filesystem::path replaced = third.path();
    third = std::move(second);
    // Move assignment has to remove the folder that the target held before, or that folder would
    // be left behind.
    EXPECT_FALSE(std::filesystem::exists(replaced));
    EXPECT_EQ(third.path(), made);
    EXPECT_TRUE(std::filesystem::is_directory(made));
}

TEST(TempFolder, WriteFileReplacesContentWithoutLeavingTheTemporaryName)
{
    const TempFolder folder;
    const std::filesystem::path written = folder.writeFile("file.txt", "first version, longer");
    // Shorter than the first text (6 characters against 21), so leftovers of the old content would
    // show in the comparison.
    folder.writeFile("file.txt", "second");
    EXPECT_EQ(TempFolder::readFile(written), "second");
    EXPECT_EQ(std::filesystem::status(written).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        (void)entry;
        ++entries;
    }
    // A temporary file left beside the target would make this 2.
    EXPECT_EQ(entries, 1u);
}

TEST(TempFolder, ReadFileOfAMissingFileIsEmpty)
{
    const TempFolder folder;
    // A missing file and an empty one read alike, so callers can poll for a file that does not
    // exist yet.
    EXPECT_EQ(TempFolder::readFile(folder.path() / "absent"), "");
}

}  // namespace
}  // namespace vctest
