// The record one token refresh appends to "VCAuthRefresh.log".
#pragma once

#include <curl/curl.h>

#include <string>

// What one refresh request did, as the record shows it. The texts are the
// real ones; FormatRefreshRecord masks their secrets.
struct RefreshExchange {
  CURLcode result = CURLE_OK;
  long status = 0;
  double connectTime = 0.0;  // seconds
  double totalTime = 0.0;    // seconds
  std::string url;           // the token URL
  std::string body;          // the form body sent
  std::string answer;        // the body received
  std::string sessionText;   // proxy lines, credential line and libcurl's trace
};

// The record text: date, libcurl message, status, times, URL, the body with
// the refresh_token and client_secret values masked, the answer with the
// access_token and refresh_token values masked (or "No response!"), the
// session text with every authorization header value masked, and the
// closing blank lines. `date` is the HTTP date of now. Pure: any thread.
std::string FormatRefreshRecord(const RefreshExchange& exchange, const std::string& date);

// Appends the record to the refresh log; skipped silently when the log
// folder or the file cannot be opened. Any thread.
void WriteRefreshRecord(const RefreshExchange& exchange);
