// Ownership of a libcurl easy handle.
#pragma once

#include <curl/curl.h>

#include <memory>

struct CurlHandleDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

// An easy handle released with curl_easy_cleanup by its owner. A handle is
// used by one thread at a time and never shared between transfers running
// at once.
using CurlHandle = std::unique_ptr<CURL, CurlHandleDeleter>;

// A fresh handle; null when libcurl cannot make one.
inline CurlHandle MakeCurlHandle() { return CurlHandle(curl_easy_init()); }
