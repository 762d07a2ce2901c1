// Setting the options of a transfer in order, stopping at the first failure.
#pragma once

#include <curl/curl.h>

// Holds the running result of a handle's preparation: it starts at CURLE_OK
// (CURLE_FAILED_INIT for a null handle), each Set is made only while it is
// CURLE_OK, and the first failing option's code stays as the result, so a
// failed option skips every later option and the transfer itself.
//
// Used on one thread, for one handle, for the duration of one preparation.
class CurlOptionChain {
 public:
  explicit CurlOptionChain(CURL* handle) : handle_(handle), result_(handle == nullptr ? CURLE_FAILED_INIT : CURLE_OK) {}

  // Sets `option` to `value` while the chain is good; returns the running result.
  template <class Value>
  CURLcode Set(CURLoption option, Value value) {
    if (result_ == CURLE_OK) result_ = curl_easy_setopt(handle_, option, value);
    return result_;
  }

  // Runs `step` (returning a CURLcode) while the chain is good; its code
  // becomes the running result. For groups of options set elsewhere.
  template <class Step>
  CURLcode Run(Step&& step) {
    if (result_ == CURLE_OK) result_ = step();
    return result_;
  }

  // Makes `code` the result unless an earlier failure is already held.
  void Fail(CURLcode code) {
    if (result_ == CURLE_OK) result_ = code;
  }

  bool Good() const { return result_ == CURLE_OK; }
  CURLcode Result() const { return result_; }
  CURL* Handle() const { return handle_; }

 private:
  CURL* handle_;
  CURLcode result_;
};
