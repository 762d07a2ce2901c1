#include "korvex/RefreshRecord.h"

#include <cstdio>

#include "config/LogFiles.h"
#include "korvex/TokenMasking.h"
#include "transfer/LogMasking.h"
#include "util/TextFunctions.h"

namespace {

std::string Seconds(const char* label, double seconds) {
  char buffer[64];
  // Two decimals are kept, so 0.128 seconds reads "0.13". The size argument bounds the write: a
  // line longer than the buffer would be cut and lose its newline.
  std::snprintf(buffer, sizeof buffer, "%s: %.2f\n", label, seconds);
  return buffer;
}

}  // namespace

std::string FormatRefreshRecord(const RefreshExchange& exchange, const std::string& date) {
  std::string record;
  record.append("Date: ").append(date).append("\n");
  record.append("Return Code: ").append(curl_easy_strerror(exchange.result)).append("\n");
  record.append("HTTP Response Code: ").append(std::to_string(exchange.status)).append("\n");
  record.append(Seconds("Connect time", exchange.connectTime));
  record.append(Seconds("Total time", exchange.totalTime));
  record.append("Refresh URI: ").append(exchange.url).append("\n");
  record.append("Fields: ").append(MaskFormFields(exchange.body, {"refresh_token", "client_secret"})).append("\n\n");
  if (exchange.answer.empty()) {
    record.append("No response!\n");
  } else {
    record.append(LoggedBody(MaskStringMembers(exchange.answer, {"access_token", "refresh_token"}))).append("\n");
  }
  if (!exchange.sessionText.empty()) {
    record.append("\n").append(MaskAuthorizationHeaders(exchange.sessionText)).append("\n");
  }
  record.append("\n\n\n");
  return record;
}

void WriteRefreshRecord(const RefreshExchange& exchange) {
  AppendLogRecord(LogFile::kAuthRefresh, FormatRefreshRecord(exchange, FormatHTTPDate()));
}
