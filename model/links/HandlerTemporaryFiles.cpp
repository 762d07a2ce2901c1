/*
 * Tracks temporary files in a list and sweeps leftovers out of the temporary folder. The sweep
 * reads the maker's process ID back from the file name, so the naming in Create and the parsing in
 * MakerOf must change together. A new file has an empty stamp and can be found by stamp only after
 * one is set. Files are only appended, so an index holds until DeleteAll empties the list.
 */
#include "links/HandlerTemporaryFiles.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include <boost/filesystem.hpp>

#include "CoreFileUtils.h"
#include "StreamUtil.h"

namespace {

constexpr const char* kPrefix = "VCHTTP";

// The temporary folder, as the file library takes it.
std::string TemporaryFolder() {
  const char* configured = std::getenv("TMPDIR");
  return configured != nullptr && configured[0] != '\0' ? configured : "/tmp";
}

// The process that made the file `name`, from its "VCHTTP" PID "-" prefix;
// 0 when the name is not one of ours.
pid_t MakerOf(const std::string& name) {
  const std::size_t prefix = std::char_traits<char>::length(kPrefix);
  if (name.compare(0, prefix, kPrefix) != 0) return 0;
  std::size_t end = prefix;
  while (end < name.size() && end - prefix < 10 && name[end] >= '0' && name[end] <= '9') ++end;
  // For "VCHTTP412-ab" the digits run from index 6 up to the dash at 9, giving 412; "VCHTTP-ab"
  // and "VCHTTP412" both give 0.
  if (end == prefix || end >= name.size() || name[end] != '-') return 0;
  const long pid = std::strtol(name.substr(prefix, end - prefix).c_str(), nullptr, 10);
  return pid > 0 ? static_cast<pid_t>(pid) : 0;
}

// Signal 0 delivers nothing and only tests for the process. Another error, such as EPERM for
// another user's process, means it still exists.
bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

int HandlerTemporaryFiles::RemoveAbandoned() {
  boost::system::error_code error;
  boost::filesystem::directory_iterator entry(TemporaryFolder(), error);
  int removed = 0;
  for (; !error && entry != boost::filesystem::directory_iterator(); entry.increment(error)) {
    const std::string path = entry->path().string();
    const pid_t maker = MakerOf(entry->path().filename().string());
    if (maker == 0 || maker == ::getpid()) continue;
    struct stat information {};
    // lstat does not follow a symbolic link, so a link with a matching name fails the regular-file
    // test and stays.
    if (::lstat(path.c_str(), &information) != 0 || !S_ISREG(information.st_mode) ||
        information.st_uid != ::geteuid()) {
      continue;
    }
    if (ProcessIsGone(maker) && ::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

IDFile HandlerTemporaryFiles::FindByStamp(const WideString& stamp) const {
  // Files not yet stamped hold an empty stamp, so an empty search would otherwise match one of
  // them.
  if (stamp.IsEmpty()) return {};
  for (const Entry& entry : entries_) {
    if (entry.stamp == stamp) return entry.file;
  }
  return {};
}

int HandlerTemporaryFiles::FirstNotOpen() const {
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    if (!StreamUtil::IsFileStreamOpen(entries_[index].file)) return static_cast<int>(index);
  }
  return -1;
}

int HandlerTemporaryFiles::Create(const std::string& suffix) {
  IDFile file;
  // The name carries the process, so that the next session can tell a file
  // whose process was killed from one still in use.
  const std::string prefix = std::string(kPrefix) + std::to_string(::getpid()) + "-";
  if (CoreFileUtils::CreateUniqueTempFile(prefix, suffix, file) != kSuccess) return -1;
  entries_.push_back(Entry{WideString(), file});
  return static_cast<int>(entries_.size()) - 1;
}

void HandlerTemporaryFiles::DeleteAll() {
  for (const Entry& entry : entries_) entry.file.Delete();
  entries_.clear();
}
