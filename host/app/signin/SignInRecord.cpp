/*
 * Keeps the sign-in record as a small JSON file in the profile folder. Loading never reports an
 * error and falls back to empty fields, while saving replaces the whole file through a temporary
 * one and tells why it failed. Callers that change one field load, modify and save.
 */
#include "signin/SignInRecord.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "CommandText.h"
#include "platform/Folders.h"

namespace vchost_app {
namespace {

std::optional<std::string> RecordPath() {
  const auto folder = vcplatform::ProfileFolder();
  if (!folder) return std::nullopt;
  return *folder + "/signin.json";
}

// A member that is missing or not a string reads as empty, so a damaged file cannot make get
// throw.
std::string Member(const nlohmann::json& json, const char* name) {
  return json.contains(name) && json[name].is_string() ? json[name].get<std::string>() : std::string();
}

}  // namespace

std::string UtcTimeText() { return IsoTime(std::time(nullptr)); }

SignInRecord SignInRecord::Load() {
  SignInRecord record;
  const auto path = RecordPath();
  if (!path) return record;
  std::ifstream file(*path);
  if (!file) return record;
  std::stringstream text;
  text << file.rdbuf();
  // The false turns off exceptions: text that does not parse gives a discarded value, which is not
  // an object and so leaves the record empty.
  const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
  if (!json.is_object()) return record;
  record.accountURL = Member(json, "account_url");
  record.user = Member(json, "user");
  record.signedInAt = Member(json, "signed_in_at");
  record.signedOutAt = Member(json, "signed_out_at");
  record.tokensAskedAt = Member(json, "tokens_asked_again_at");
  return record;
}

bool SignInRecord::Save(std::string& why) const {
  const auto folder = vcplatform::ProfileFolder();
  if (!folder || !vcplatform::EnsureFolder(*folder, 0700)) {
    why = "the host's profile folder cannot be made";
    return false;
  }
  const nlohmann::json json{{"account_url", accountURL},
                            {"user", user},
                            {"signed_in_at", signedInAt},
                            {"signed_out_at", signedOutAt},
                            {"tokens_asked_again_at", tokensAskedAt}};
  const std::string text = json.dump(2) + "\n";
  const std::string path = *folder + "/signin.json";
  // In the same folder as the target, hence normally on the same file system, where rename
  // replaces the old file in one step. A reader sees the old record or the new one, never half of
  // one.
  const std::string temporary = path + ".tmp";
  // O_TRUNC clears what an interrupted save left behind, and O_NOFOLLOW makes open fail if the
  // temporary name is a symbolic link.
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (descriptor < 0) {
    why = std::strerror(errno);
    return false;
  }
  bool written = ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // Flushed before the rename, so that a crash cannot leave the final name on a file whose content
  // never reached the disk.
  written = ::fsync(descriptor) == 0 && written;
  // Kept because close may change errno. When the write went well and rename failed, errno itself
  // holds the reason, so the message below picks between the two.
  const int savedErrno = errno;
  ::close(descriptor);
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    why = std::strerror(written ? errno : savedErrno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace vchost_app
