// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes away.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Makes a uniquely named folder on construction and deletes it with its contents on destruction,
// so tests need not clean up. An empty path_ means that creation failed: the destructor then
// deletes nothing, but Child("x") would give "/x", so Path() should be checked before use. Copying
// is disabled because two owners would delete the same folder.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vc-strings-XXXXXX").string();
    // mkdtemp replaces the X characters in pattern itself, so pattern holds the real name only
    // after success.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code error;
    // With the error argument a failed removal is reported there and ignored; an exception leaving
    // a destructor would end the program.
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string Child(const std::string& name) const { return path_ + "/" + name; }

  std::string WriteFile(const std::string& name, const std::string& content) const {
    const std::string path = Child(name);
    // The unnamed stream is closed at the end of this statement, so the content is flushed before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

 private:
  std::string path_;
};
