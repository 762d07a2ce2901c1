/*
 * Maps each log to its file name and its switch, and appends records to it. Callers ask IsLogOn on
 * the main thread before starting the logged work; AppendLogRecord does not look at the switch
 * itself, which lets it run on other threads. The path is worked out anew for each record.
 */
#include "config/LogFiles.h"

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

bool GetLogFilePath(LogFile which, IDFile& file) {
  IDFile folder;
  if (!GetLogFolder(folder)) return false;
  if (!folder.AppendName(std::string(LogFileName(which)))) return false;
  // Assigned only after both steps succeed, so a failure leaves the caller's file as it was.
  file = folder;
  return true;
}

bool IsLogOn(LogFile which) {
  InterfacePtr<IHTTPLogPrefs> prefs = QuerySessionWorkspaceInterface<IHTTPLogPrefs>();
  if (!prefs) return false;
  switch (which) {
    case LogFile::kHTTPState:
    // Both HTTP logs share one switch and cannot be turned on separately.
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

void AppendLogRecord(LogFile which, std::string_view record) {
  IDFile file;
  if (!GetLogFilePath(which, file)) return;
  FILE* stream = FileUtils::OpenFile(file, "a");
  if (stream == nullptr) return;
  // The explicit length matters because a string_view need not end in a null byte; an empty record
  // still creates a missing file.
  if (!record.empty()) std::fwrite(record.data(), 1, record.size(), stream);
  std::fclose(stream);
}
