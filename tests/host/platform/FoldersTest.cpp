/*
 * Checks where the folder queries point and how folders are created. A table of queries is crossed
 * with a table of environments: an absolute path in the query's XDG variable wins, then an
 * absolute HOME with a fixed suffix, else there is no answer. The queries only compute paths, and
 * creating one is left to EnsureFolder, whose tests look at the resulting modes and at what it
 * refuses.
 */
#include "platform/Folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "vctest/ScopedEnvironment.h"
#include "vctest/TempFolder.h"

using vctest::ScopedEnvironment;

namespace {

// One environment to try with every query; an expected value of nullopt means the query must give
// no folder.
struct FolderCase {
  const char* name;
  std::optional<std::string> xdg_value;  // nullopt: unset
  std::optional<std::string> home;       // nullopt: unset
  std::optional<std::string> expected;
};

// A query together with the variable it reads, so the same cases can run against each of them.
struct FolderFunction {
  const char* name;
  std::function<std::optional<std::string>()> function;
  const char* variable;
  // What the function appends to the variable's value and to $HOME.
  std::string under_variable;
  std::string under_home;
};

// ProfileFolder alone adds its own folder below the variable's value; the other two return that
// value unchanged.
const FolderFunction kFunctions[] = {
    {"LocalAppDataFolder", vcplatform::LocalAppDataFolder, "XDG_DATA_HOME", "", "/.local/share"},
    {"DocumentsFolder", vcplatform::DocumentsFolder, "XDG_DOCUMENTS_DIR", "", "/Documents"},
    {"ProfileFolder", vcplatform::ProfileFolder, "XDG_CONFIG_HOME", "/vchost", "/.config/vchost"},
};

// Expected values are written as "VARIABLE" or "HOME" followed by the rest of
// the path, and spelled out per function below.
const FolderCase kCases[] = {
    {"variable absolute wins over HOME", "/xdg/place", "/home/u", "VARIABLE/xdg/place"},
    {"variable relative falls back to HOME", "relative/place", "/home/u", "HOME/home/u"},
    {"variable empty falls back to HOME", "", "/home/u", "HOME/home/u"},
    {"variable unset uses HOME", std::nullopt, "/home/u", "HOME/home/u"},
    {"HOME with trailing slash", std::nullopt, "/home/u/", "HOME/home/u"},
    {"variable absolute without HOME", "/xdg/place", std::nullopt, "VARIABLE/xdg/place"},
    {"neither set", std::nullopt, std::nullopt, std::nullopt},
    {"HOME relative", std::nullopt, "home/u", std::nullopt},
    {"HOME empty", "", "", std::nullopt},
};

// Turns the shorthand of a case into the path for one query. For ProfileFolder, "HOME/home/u"
// loses its first 4 characters and becomes "/home/u/.config/vchost", while "VARIABLE/xdg/place"
// loses 8 and becomes "/xdg/place/vchost".
std::optional<std::string> Expected(const FolderCase& folder_case, const FolderFunction& function) {
  if (!folder_case.expected) {
    return std::nullopt;
  }
  const std::string& text = *folder_case.expected;
  if (text.starts_with("VARIABLE")) {
    return text.substr(8) + function.under_variable;
  }
  return text.substr(4) + function.under_home;
}

TEST(FoldersTest, FollowXdgVariablesThenHome) {
  for (const auto& function : kFunctions) {
    for (const auto& folder_case : kCases) {
      // A new scope for each pair, so that settings made for one case do not carry over into the
      // next.
      ScopedEnvironment environment;
      if (folder_case.xdg_value) {
        environment.Set(function.variable, *folder_case.xdg_value);
      } else {
        environment.Unset(function.variable);
      }
      if (folder_case.home) {
        environment.Set("HOME", *folder_case.home);
      } else {
        environment.Unset("HOME");
      }
      EXPECT_EQ(function.function(), Expected(folder_case, function))
          << function.name << ": " << folder_case.name;
    }
  }
}

TEST(FoldersTest, QueriesCreateNothing) {
  vctest::TempFolder home;
  ScopedEnvironment environment;
  environment.Set("HOME", home.path().string());
  for (const auto& function : kFunctions) {
    // With the variable unset the answer has to come from HOME, which puts it inside the temporary
    // folder.
    environment.Unset(function.variable);
    auto folder = function.function();
    ASSERT_TRUE(folder) << function.name;
    EXPECT_FALSE(std::filesystem::exists(*folder)) << function.name;
  }
  // Also catches a parent such as .config or .local that was created without the final folder.
  EXPECT_TRUE(std::filesystem::is_empty(home.path().string()));
}

class EnsureFolderTest : public ::testing::Test {
 protected:
  // Keeps the permission, setuid, setgid and sticky bits and masks off the file type that st_mode
  // also carries.
  static mode_t ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
  }

  vctest::TempFolder root_;
};

TEST_F(EnsureFolderTest, CreatesMissingParentsWithMode) {
  // The umask belongs to the whole process, so a known one is set for the call and the old one put
  // back. 022 takes nothing away from 0700.
  mode_t previous_umask = ::umask(022);
  std::string path = root_.child("a/b/c");
  EXPECT_TRUE(vcplatform::EnsureFolder(path, 0700));
  ::umask(previous_umask);
  EXPECT_TRUE(std::filesystem::is_directory(path));
  // Parents created on the way get the requested mode too, not a default one.
  EXPECT_EQ(ModeOf(root_.child("a")), 0700u);
  EXPECT_EQ(ModeOf(path), 0700u);
}

TEST_F(EnsureFolderTest, ExistingFolderKeepsItsMode) {
  std::string path = root_.child("existing");
  ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
  // mkdir is subject to the umask: under 077 the folder would start as 0700, and a mode changed by
  // EnsureFolder could not be told from one that was kept.
  ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
  EXPECT_TRUE(vcplatform::EnsureFolder(path, 0700));
  // A trailing slash names the same folder and must neither fail nor touch the mode.
  EXPECT_TRUE(vcplatform::EnsureFolder(path + "/", 0700));
  EXPECT_EQ(ModeOf(path), 0755u);
}

TEST_F(EnsureFolderTest, RefusesFilesInTheWayAndRelativePaths) {
  std::ofstream(root_.child("file")) << "x";
  EXPECT_FALSE(vcplatform::EnsureFolder(root_.child("file"), 0700));
  // Here the file stands where a parent folder would be needed.
  EXPECT_FALSE(vcplatform::EnsureFolder(root_.child("file/below"), 0700));
  EXPECT_FALSE(vcplatform::EnsureFolder("relative/folder", 0700));
  EXPECT_FALSE(vcplatform::EnsureFolder("", 0700));
  // A relative path would be created below the working directory, so that is where the refusal is
  // checked.
  EXPECT_FALSE(std::filesystem::exists("relative"));
}

}  // namespace
