/*
 * Maps each log to a path in the Documents folder and appends records there. AppendLogRecord
 * chains the other steps: GetLogFilePath joins the folder and the name, OpenLogFile yields the
 * stream, and a failure in either ends the call without a report. IsLogOn stands apart: appending
 * never consults it, so the caller has to ask first.
 */
#include "config/LogFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "CoreFileUtils.h"
#include "FileUtils.h"
#include "IHTTPLogPrefs.h"
#include "config/SessionPreferences.h"
#include "platform/Folders.h"

const char* LogFileName(LogFile which) {
  switch (which) {
    case LogFile::kHTTPState:
      return "VCHTTPState.log";
    case LogFile::kHTTPDownload:
      return "VCHTTPDownload.log";
    case LogFile::kAuthRefresh:
      return "VCAuthRefresh.log";
    case LogFile::kCacheState:
      return "VCCacheState.log";
    case LogFile::kCacheDownload:
      return "VCCacheDownload.log";
  }
  return "";
}

bool GetLogFolder(IDFile& folder) {
  const std::optional<std::string> documents = vcplatform::DocumentsFolder();
  if (!documents) return false;
  return CoreFileUtils::UTF8ToAFile(*documents, folder) == kSuccess;
}

// `file` is assigned only after both steps succeed, so a false return leaves the caller's value as
// it was.
bool GetLogFilePath(LogFile which, IDFile& file) {
  IDFile folder;
  if (!GetLogFolder(folder)) return false;
  if (!folder.AppendName(std::string(LogFileName(which)))) return false;
  file = folder;
  return true;
}

bool IsLogOn(LogFile which) {
  InterfacePtr<IHTTPLogPrefs> prefs = QuerySessionWorkspaceInterface<IHTTPLogPrefs>();
  if (!prefs) return false;
  switch (which) {
    case LogFile::kHTTPState:
    case LogFile::kHTTPDownload:
      return prefs->GetHTTPLogging() != kFalse;
    case LogFile::kAuthRefresh:
      return prefs->GetAuthRefreshLogging() != kFalse;
    case LogFile::kCacheState:
    case LogFile::kCacheDownload:
      return false;
  }
  return false;
}

FILE* OpenLogFile(const IDFile& file) {
  if (!file.HasPath()) return nullptr;
  // The mode given to open is masked by the umask, which may only take
  // permissions away: 0600 stays 0600 or less.
  const int descriptor = ::open(file.GetPath().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor < 0) return nullptr;
  struct stat information {};
  // Works on the descriptor, so the file checked is the file changed. For example 0644 & 077 is
  // 044, not zero, so the mode becomes 0644 & 0700 = 0600.
  if (::fstat(descriptor, &information) == 0 && S_ISREG(information.st_mode) && information.st_uid == ::geteuid() &&
      (information.st_mode & 077) != 0) {
    ::fchmod(descriptor, information.st_mode & 0700);
  }
  FILE* stream = ::fdopen(descriptor, "a");
  // fdopen owns the descriptor only on success; without this close a failure would leak it.
  if (stream == nullptr) ::close(descriptor);
  return stream;
}

void AppendLogRecord(LogFile which, std::string_view record) {
  IDFile file;
  if (!GetLogFilePath(which, file)) return;
  FILE* stream = OpenLogFile(file);
  if (stream == nullptr) return;
  // An empty record writes nothing, yet the file has already been created by the open.
  if (!record.empty()) std::fwrite(record.data(), 1, record.size(), stream);
  std::fclose(stream);
}
