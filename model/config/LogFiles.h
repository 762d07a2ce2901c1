// The log files of the model plug-in: where they live, which switch governs
// each, and how one record is written.
//
// Each record opens its file in append mode, writes, and closes it again;
// there is no lock, so records of concurrent work may interleave in a file.
// The switch is read by the code that starts the logged work, on the main
// thread, so turning a switch takes effect from the next record.
#pragma once

#include <cstdio>
#include <string_view>

#include "IDFile.h"

enum class LogFile {
  kHTTPState,     // "VCHTTPState.log": one record per link state check; HTTP logging
  kHTTPDownload,  // "VCHTTPDownload.log": the HTTP trace of each download; HTTP logging
  kAuthRefresh,   // "VCAuthRefresh.log": one record per token refresh; auth refresh logging
  kCacheState,    // "VCCacheState.log": written by nothing; deleted with the others
  kCacheDownload  // "VCCacheDownload.log": written by nothing; deleted with the others
};

inline constexpr LogFile kAllLogFiles[] = {LogFile::kHTTPState, LogFile::kHTTPDownload, LogFile::kAuthRefresh,
                                           LogFile::kCacheState, LogFile::kCacheDownload};

// The file name of `which`.
const char* LogFileName(LogFile which);

// The log folder: the user's Documents folder (never created here). False
// when it cannot be determined; logging is then skipped. Any thread.
bool GetLogFolder(IDFile& folder);

// The log folder with the file name of `which` appended. False when the
// folder cannot be determined. Any thread.
bool GetLogFilePath(LogFile which, IDFile& file);

// True when the session's switch for `which` is on: HTTP logging for the
// state and download logs, auth refresh logging for the refresh log. A
// missing IHTTPLogPrefs, no session, or a log without a switch: false.
// Main thread only.
bool IsLogOn(LogFile which);

// Opens `file` for appending, as FileUtils::OpenFile in mode "a" does, but
// creates a missing file with mode 0600 whatever the umask, and takes group
// and other permissions from an existing log of the user's: logs hold signed
// file URLs and whole answers. Null when it cannot be opened. Any thread.
FILE* OpenLogFile(const IDFile& file);

// Appends `record` to the log file as it is (8-bit text), creating the file
// (mode 0600) when it is missing. A folder that cannot be determined or a file that
// cannot be opened skips the record silently. Any thread.
void AppendLogRecord(LogFile which, std::string_view record);
