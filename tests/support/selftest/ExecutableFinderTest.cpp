/*
 * Checks which names ExecutableFinder::find resolves, using a temporary folder that holds one
 * executable and one plain file.
 */
#include "vctest/ExecutableFinder.h"
#include "vctest/TempFolder.h"

#include <gtest/gtest.h>

namespace vctest {
namespace {

TEST(ExecutableFinder, SearchesPathThenTheExtraFolders)
{
    const TempFolder folder;
    const auto executable = std::filesystem::perms::owner_all;
    folder.writeFile("extra/vctest-tool", "#!/bin/sh\n", executable);
    folder.writeFile("extra/vctest-plain", "not a program\n");

    const std::optional<std::filesystem::path> shell = ExecutableFinder::find("sh");
    ASSERT_TRUE(shell.has_value());
    EXPECT_TRUE(shell->is_absolute());

    EXPECT_EQ(ExecutableFinder::find("vctest-tool", {folder.path() / "extra"}), folder.path() / "extra/vctest-tool");
    // The same tool without the extra folder shows that the hit above came from that folder and
    // not from PATH.
    EXPECT_FALSE(ExecutableFinder::find("vctest-tool").has_value());
    EXPECT_FALSE(ExecutableFinder::find("vctest-plain", {folder.path() / "extra"}).has_value());
    // Joined to the folder, this would name an existing executable, yet a name containing a slash
    // is expected to find nothing.
    EXPECT_FALSE(ExecutableFinder::find("extra/vctest-tool", {folder.path()}).has_value());
}

}  // namespace
}  // namespace vctest
