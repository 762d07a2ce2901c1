// Ownership of a libcurl header list.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

struct CurlHeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// A header list freed with curl_slist_free_all by its owner. A handle that
// was given the list must have CURLOPT_HTTPHEADER set back to null before
// the list goes (CredentialGate does both).
using CurlHeaderList = std::unique_ptr<curl_slist, CurlHeaderListDeleter>;

// The header that carries the access token: "Authorization: Bearer " and
// `token` (also when the token is empty).
inline std::string BearerHeaderLine(const std::string& token) { return "Authorization: Bearer " + token; }

// A list of `lines` in their order. Null when `lines` is empty or libcurl
// cannot allocate the list.
inline CurlHeaderList MakeHeaderList(const std::vector<std::string>& lines) {
  CurlHeaderList list;
  for (const std::string& line : lines) {
    curl_slist* grown = curl_slist_append(list.get(), line.c_str());
    if (grown == nullptr) return {};
    list.release();
    list.reset(grown);
  }
  return list;
}
