/*
 * Turns a finished perform into plain values that stay readable without the handle; whatever
 * `readings` leaves out keeps its default.
 */
#include "transfer/TransferResult.h"

TransferResult EvaluateTransfer(CURL* handle, CURLcode code, TransferReadings readings) {
  const bool readStatus = readings != TransferReadings::kCodeOnly;
  const bool readTime = readings == TransferReadings::kStatusAndTime;
  TransferResult result;
  result.code = code;
  if (handle == nullptr) return result;
  if (readStatus) {
    long status = 0;
    // A tunnel the proxy refuses with 407 leaves the response code at 0, so 407 comes from the
    // connect code.
    if (curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 0) {
      curl_easy_getinfo(handle, CURLINFO_HTTP_CONNECTCODE, &status);
    }
    result.httpStatus = status;
  }
  if (readTime) {
    double seconds = -1.0;
    curl_easy_getinfo(handle, CURLINFO_TOTAL_TIME, &seconds);
    result.totalTime = seconds;
  }
  return result;
}
