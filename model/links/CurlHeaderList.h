// Ownership of a libcurl header list.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

struct CurlHeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// A header list freed with curl_slist_free_all by its owner. A handle that
// was given the list must have CURLOPT_HTTPHEADER set back to null before
// the list goes (see the transfer functions).
using CurlHeaderList = std::unique_ptr<curl_slist, CurlHeaderListDeleter>;

// The one header the transfers send: "Authorization: Bearer " and `token`
// (also when the token is empty). Null when libcurl cannot allocate it.
inline CurlHeaderList MakeBearerHeaderList(const std::string& token) {
  const std::string header = "Authorization: Bearer " + token;
  return CurlHeaderList(curl_slist_append(nullptr, header.c_str()));
}
