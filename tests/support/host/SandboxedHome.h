// A whole user installation in a temporary folder: HOME points there and the
// XDG variables are cleared, so the host's profile, application data and
// Documents folder all live inside it. Restores the environment when it goes.
#pragma once

#include <string>

#include "vctest/ScopedEnvironment.h"
#include "vctest/TempFolder.h"

namespace vctest {

class SandboxedHome {
 public:
  SandboxedHome();
  SandboxedHome(const SandboxedHome&) = delete;
  SandboxedHome& operator=(const SandboxedHome&) = delete;

  const std::filesystem::path& path() const { return folder_.path(); }
  std::filesystem::path ProfileFolder() const { return path() / ".config" / "vchost"; }
  std::filesystem::path LocalAppDataFolder() const { return path() / ".local" / "share"; }
  std::filesystem::path DocumentsFolder() const { return path() / "Documents"; }
  const TempFolder& folder() const { return folder_; }

 private:
  TempFolder folder_;
  ScopedEnvironment environment_;  // restores the variables when the home goes
};

}  // namespace vctest
