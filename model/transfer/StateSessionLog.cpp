#include "transfer/StateSessionLog.h"

#include <cstdio>

#include "config/LogFiles.h"
#include "transfer/LogMasking.h"
#include "util/TextFunctions.h"

namespace {

std::string Formatted(const char* format, long value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

std::string FormattedSeconds(double seconds) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "Total time: %.1f\n", seconds);
  return buffer;
}

}  // namespace

std::string FormatStateLogRecord(const StateRequest& request, const TransferResult& result,
                                 const std::string& answer) {
  std::string record;
  record.append("Date: ").append(FormatHTTPDate()).append("\n");
  record.append("Return Code: ").append(curl_easy_strerror(result.code)).append("\n");
  record.append(Formatted("HTTP Response Code: %ld\n", result.httpStatus));
  record.append(FormattedSeconds(result.totalTime));
  record.append("Asset URI: ").append(request.resourceURIText).append("\n");
  record.append("State URI: ").append(request.url).append("\n\n");
  if (answer.empty()) {
    record.append("No information returned!\n\n\n\n");
  } else {
    record.append(LoggedBody(answer)).append("\n\n\n\n");
  }
  return record;
}

void WriteStateLogRecord(const StateRequest& request, const TransferResult& result, const std::string& answer) {
  AppendLogRecord(LogFile::kHTTPState, FormatStateLogRecord(request, result, answer));
}
