#include "platform/SecretProtection.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "vctest/ScopedEnvironment.h"
#include "vctest/TempFolder.h"
#include "platform/Folders.h"

using vctest::ScopedEnvironment;

namespace {

constexpr std::string_view kMarker = "vcsecret1:";

class SecretProtectionTest : public ::testing::Test {
 protected:
  void SetUp() override { UseHome(home_); }

  void UseHome(const vctest::TempFolder& home) {
    environment_.Set("HOME", home.path().string());
    environment_.Unset("XDG_CONFIG_HOME");
  }

  std::string KeyPath() const { return home_.path().string() + "/.config/vchost/key"; }

  static mode_t ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
  }

  void WriteKeyFile(const std::string& bytes, mode_t mode) {
    std::filesystem::create_directories(std::filesystem::path(KeyPath()).parent_path());
    std::ofstream(KeyPath(), std::ios::binary) << bytes;
    ASSERT_EQ(::chmod(KeyPath().c_str(), mode), 0);
  }

  ScopedEnvironment environment_;
  vctest::TempFolder home_;
};

TEST_F(SecretProtectionTest, RoundTripsAnyBytes) {
  const std::string secrets[] = {
      "",
      "eyJhbGciOiJIUzI1NiJ9.access-token",
      std::string("\0\x01\xff\xfe binary\0", 13),
      std::string(10000, 'x'),
      "vcsecret1:looks-marked-but-is-the-secret",
  };
  for (const auto& secret : secrets) {
    auto stored = vcplatform::ProtectSecret(secret);
    ASSERT_TRUE(stored) << secret.size();
    EXPECT_TRUE(vcplatform::IsProtected(*stored));
    EXPECT_EQ(vcplatform::UnprotectSecret(*stored), secret);
  }
}

TEST_F(SecretProtectionTest, ProtectedTextIsMarkedPrintableAndHidesTheSecret) {
  const std::string secret = "refresh-token-0123456789";
  auto first = vcplatform::ProtectSecret(secret);
  auto second = vcplatform::ProtectSecret(secret);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->starts_with(kMarker));
  EXPECT_EQ(first->find(secret), std::string::npos);
  EXPECT_EQ(first->find("refresh"), std::string::npos);
  EXPECT_NE(*first, *second) << "each protection must use a fresh nonce";
  for (char c : *first) {
    EXPECT_TRUE(c > 0x20 && c < 0x7f) << "protected values must survive a UTF-16 string";
  }
}

TEST_F(SecretProtectionTest, PlainValuesPassThrough) {
  for (const std::string plain : {"", "plain-token", "vcsecret", "VCSECRET1:x"}) {
    EXPECT_FALSE(vcplatform::IsProtected(plain)) << plain;
    EXPECT_EQ(vcplatform::UnprotectSecret(plain), plain);
  }
  EXPECT_FALSE(std::filesystem::exists(KeyPath())) << "reading plain values needs no key";
}

TEST_F(SecretProtectionTest, ChangedValuesDoNotDecrypt) {
  auto stored = vcplatform::ProtectSecret("client-secret");
  ASSERT_TRUE(stored);
  std::string body = stored->substr(kMarker.size());
  std::vector<std::string> changed;
  for (std::size_t at = 0; at < body.size(); at += 3) {
    if (body[at] == '=') {
      continue;  // padding carries no bits
    }
    std::string tampered = body;
    tampered[at] = tampered[at] == 'A' ? 'B' : 'A';
    changed.push_back(std::string(kMarker) + tampered);
  }
  changed.push_back(std::string(kMarker));
  changed.push_back(std::string(kMarker) + "!!!not base64!!!");
  changed.push_back(std::string(kMarker) + body.substr(0, body.size() - 4));
  changed.push_back(std::string(kMarker) + body + "AAAA");
  changed.push_back(std::string(kMarker) + "AAAA");
  for (const auto& value : changed) {
    EXPECT_EQ(vcplatform::UnprotectSecret(value), std::nullopt) << value;
  }
}

TEST_F(SecretProtectionTest, ValueFromAnotherUserDoesNotDecrypt) {
  auto stored = vcplatform::ProtectSecret("access-token");
  ASSERT_TRUE(stored);
  vctest::TempFolder other_home;
  UseHome(other_home);
  EXPECT_EQ(vcplatform::UnprotectSecret(*stored), std::nullopt) << "no key at all";
  EXPECT_FALSE(std::filesystem::exists(other_home.path().string() + "/.config/vchost/key"))
      << "unprotecting must not create a key";
  ASSERT_TRUE(vcplatform::ProtectSecret("other"));
  EXPECT_EQ(vcplatform::UnprotectSecret(*stored), std::nullopt) << "another key";
  UseHome(home_);
  EXPECT_EQ(vcplatform::UnprotectSecret(*stored), "access-token");
}

TEST_F(SecretProtectionTest, KeyFileIsPrivate) {
  ASSERT_TRUE(vcplatform::ProtectSecret("x"));
  EXPECT_EQ(ModeOf(KeyPath()), 0600u);
  EXPECT_EQ(ModeOf(home_.path().string() + "/.config/vchost"), 0700u);
  EXPECT_EQ(std::filesystem::file_size(KeyPath()), 32u);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(home_.path().string() + "/.config/vchost")) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"key"}) << "no temporary file may be left behind";
}

TEST_F(SecretProtectionTest, FollowsXdgConfigHome) {
  vctest::TempFolder config;
  environment_.Set("XDG_CONFIG_HOME", config.path().string());
  ASSERT_TRUE(vcplatform::ProtectSecret("x"));
  EXPECT_TRUE(std::filesystem::exists(config.path().string() + "/vchost/key"));
  EXPECT_FALSE(std::filesystem::exists(KeyPath()));
}

struct RefusedKeyCase {
  const char* name;
  std::string bytes;
  mode_t mode;
};

TEST_F(SecretProtectionTest, RefusesUnsafeOrBrokenKeyFiles) {
  const RefusedKeyCase cases[] = {
      {"readable by group", std::string(32, 'k'), 0640},
      {"readable by others", std::string(32, 'k'), 0604},
      {"writable by group", std::string(32, 'k'), 0620},
      {"too short", std::string(31, 'k'), 0600},
      {"too long", std::string(33, 'k'), 0600},
      {"empty", "", 0600},
  };
  for (const auto& refused : cases) {
    WriteKeyFile(refused.bytes, refused.mode);
    EXPECT_EQ(vcplatform::ProtectSecret("secret"), std::nullopt) << refused.name;
    EXPECT_EQ(vcplatform::UnprotectSecret(std::string(kMarker) + "AAAA"), std::nullopt) << refused.name;
    EXPECT_EQ(std::filesystem::file_size(KeyPath()), refused.bytes.size()) << "a refused key is left alone";
  }
}

TEST_F(SecretProtectionTest, RefusesKeyThatIsNotARegularFile) {
  std::string target = home_.child("elsewhere");
  std::ofstream(target, std::ios::binary) << std::string(32, 'k');
  ::chmod(target.c_str(), 0600);
  std::filesystem::create_directories(std::filesystem::path(KeyPath()).parent_path());
  std::filesystem::create_symlink(target, KeyPath());
  EXPECT_EQ(vcplatform::ProtectSecret("secret"), std::nullopt) << "symbolic link";
  std::filesystem::remove(KeyPath());
  std::filesystem::create_directory(KeyPath());
  EXPECT_EQ(vcplatform::ProtectSecret("secret"), std::nullopt) << "folder";
}

TEST_F(SecretProtectionTest, KeyFileThatAppearsIsUsedWhenValid) {
  WriteKeyFile(std::string(32, 'k'), 0600);
  auto stored = vcplatform::ProtectSecret("secret");
  ASSERT_TRUE(stored);
  EXPECT_EQ(vcplatform::UnprotectSecret(*stored), "secret");
  std::ifstream input(KeyPath(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(input), {}), std::string(32, 'k'))
      << "an existing key is never replaced";
}

TEST_F(SecretProtectionTest, NoProfileFolderMeansNoProtection) {
  environment_.Unset("HOME");
  EXPECT_EQ(vcplatform::ProtectSecret("secret"), std::nullopt);
  EXPECT_EQ(vcplatform::UnprotectSecret(std::string(kMarker) + "AAAA"), std::nullopt);
  EXPECT_EQ(vcplatform::UnprotectSecret("plain"), "plain");
}

TEST_F(SecretProtectionTest, ProfileFolderThatCannotBeMadeMeansNoProtection) {
  // A file where the profile folder's parent belongs: no user, root included,
  // can make the folder (ENOTDIR).
  std::ofstream(home_.child(".config")) << "a file";
  EXPECT_EQ(vcplatform::ProtectSecret("secret"), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(KeyPath()));
}

TEST_F(SecretProtectionTest, UnwritableProfileFolderMeansNoProtection) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root ignores folder permissions; ProfileFolderThatCannotBeMadeMeansNoProtection covers root";
  }
  std::filesystem::create_directories(home_.path().string() + "/.config");
  ::chmod((home_.path().string() + "/.config").c_str(), 0500);
  EXPECT_EQ(vcplatform::ProtectSecret("secret"), std::nullopt);
  ::chmod((home_.path().string() + "/.config").c_str(), 0700);
}

}  // namespace
