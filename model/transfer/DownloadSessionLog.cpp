#include "transfer/DownloadSessionLog.h"

#include <cstdarg>
#include <string>

#include "FileUtils.h"
#include "config/LogFiles.h"
#include "transfer/LogMasking.h"

DownloadSessionLog::DownloadSessionLog(bool enabled) {
  if (!enabled) return;
  IDFile path;
  if (!GetLogFilePath(LogFile::kHTTPDownload, path)) return;
  file_ = OpenLogFile(path);
  if (file_ != nullptr) std::setvbuf(file_, nullptr, _IONBF, 0);
}

DownloadSessionLog::~DownloadSessionLog() {
  if (file_ == nullptr) return;
  try {
    Write("\n\n\n");
  } catch (...) {
    // Without memory for the last line ends the record is written as it is.
  }
  std::fwrite(record_.data(), 1, record_.size(), file_);
  std::fclose(file_);
}

void DownloadSessionLog::Print(const char* format, ...) {
  if (file_ == nullptr) return;
  va_list arguments;
  va_start(arguments, format);
  va_list measuring;
  va_copy(measuring, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  const std::size_t start = record_.size();
  try {
    if (length > 0) {
      record_.resize(start + static_cast<std::size_t>(length) + 1);
      std::vsnprintf(record_.data() + start, static_cast<std::size_t>(length) + 1, format, arguments);
      record_.resize(start + static_cast<std::size_t>(length));
    }
  } catch (...) {
    // An allocation failure loses this line of the record, nothing more.
    record_.resize(start);
  }
  va_end(arguments);
}

void DownloadSessionLog::Write(std::string_view text) {
  if (file_ == nullptr || text.empty()) return;
  record_.append(text);
}

CURLcode DownloadSessionLog::StartVerbose(CURL* handle) {
  CURLcode result = curl_easy_setopt(handle, CURLOPT_VERBOSE, 1L);
  if (result == CURLE_OK) result = curl_easy_setopt(handle, CURLOPT_DEBUGDATA, this);
  if (result == CURLE_OK) result = curl_easy_setopt(handle, CURLOPT_DEBUGFUNCTION, &DownloadSessionLog::DebugWriter);
  return result;
}

void DownloadSessionLog::StopVerbose(CURL* handle) {
  if (handle == nullptr) return;
  curl_easy_setopt(handle, CURLOPT_VERBOSE, 0L);
  curl_easy_setopt(handle, CURLOPT_DEBUGFUNCTION, nullptr);
  curl_easy_setopt(handle, CURLOPT_DEBUGDATA, nullptr);
}

int DownloadSessionLog::DebugWriter(CURL*, curl_infotype kind, char* data, size_t size, void* record) {
  auto* log = static_cast<DownloadSessionLog*>(record);
  if (log == nullptr || data == nullptr) return 0;
  // A server that sends header after header gets a bounded trace.
  if (log->record_.size() >= kLoggedTraceLimit) return 0;
  const std::string_view chunk(data, size);
  try {
    switch (kind) {
      case CURLINFO_TEXT:
      case CURLINFO_HEADER_IN:
        log->Write(chunk);
        break;
      case CURLINFO_HEADER_OUT:
        log->Write(MaskAuthorizationHeaders(chunk));
        break;
      default:
        break;
    }
  } catch (...) {
    // An allocation failure loses this piece of the trace, nothing more.
  }
  return 0;
}
