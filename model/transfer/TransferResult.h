// What a transfer yielded, read from its handle after the perform.
#pragma once

#include <curl/curl.h>

// The result of a content download whose target file could not be opened.
inline constexpr CURLcode kTargetFileNotOpened = static_cast<CURLcode>(93);

// Plain values; any thread.
struct TransferResult {
  // The libcurl result: 0 success; the first failing option's code when the
  // preparation failed; non-zero for HTTP answers of 400 and above, because
  // every request fails on HTTP errors.
  CURLcode code = CURLE_OK;
  // The HTTP status, or the proxy's answer to a tunnel request when the
  // server gave none; 0 when unknown. Not read for content downloads.
  long httpStatus = 0;
  // Seconds; -1 when not read (only state requests read it). After a
  // redirect, the time of the last step.
  double totalTime = -1.0;
  // Whether the request that produced this answer carried the service's
  // credentials (its URL was in the credential scope). A refusal (401, 403,
  // 404) of a request without them is the answer anyone gets: it renews no
  // token and asks the panel for nothing.
  bool credentialsSent = false;

  bool Succeeded() const { return code == CURLE_OK; }
  // A download-URL or JSON state answer the caller may read.
  bool Usable() const { return code == CURLE_OK && (httpStatus == 200 || httpStatus == 0); }
};

// What EvaluateTransfer reads from the handle beside the result code.
enum class TransferReadings {
  kCodeOnly,       // nothing more
  kStatus,         // the HTTP status
  kStatusAndTime,  // the HTTP status and the total time
};

// The result of a perform that returned `code` on `handle`: for the status,
// CURLINFO_RESPONSE_CODE, and CURLINFO_HTTP_CONNECTCODE in its place when
// that reads 0; for the time, CURLINFO_TOTAL_TIME.
TransferResult EvaluateTransfer(CURL* handle, CURLcode code, TransferReadings readings);
