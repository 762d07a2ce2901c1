/*
 * Runs one request as a series of single transfers and decides before each whether its URL gets
 * the credential headers. Prepare sets up the first step; Perform then loops over transfer,
 * redirect check and FollowTo. Both routes end in Attach, whose verdict Perform copies into
 * credentialsSent_ before sending. Release comes last.
 */
#include "transfer/CredentialGate.h"

#include <optional>
#include <utility>

namespace {

// The URL the answer on `handle` redirects to, when it is a redirect.
std::optional<std::string> RedirectTarget(CURL* handle, long& status) {
  status = 0;
  if (curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK) return std::nullopt;
  if (status < 300 || status > 399) return std::nullopt;
  char* target = nullptr;
  // A 3xx answer that names no target, such as 304, counts as final.
  if (curl_easy_getinfo(handle, CURLINFO_REDIRECT_URL, &target) != CURLE_OK || target == nullptr) return std::nullopt;
  return std::string(target);
}

}  // namespace

CredentialGate::CredentialGate(const CredentialScope& scope, RequestCredentials credentials, long maxRedirects)
    : scope_(scope), credentials_(std::move(credentials)), maxRedirects_(maxRedirects) {}

void CredentialGate::Prepare(CurlOptionChain& chain, const std::string& url) {
  chain.Set(CURLOPT_FOLLOWLOCATION, 0L);
  Attach(chain, url);
}

void CredentialGate::Attach(CurlOptionChain& chain, const std::string& url) {
  admitted_ = scope_.Admits(url);
  headersAttached_ = false;
  if (!chain.Good()) return;
  if (!admitted_ && credentials_.inRequest) {
    chain.Fail(kOutsideCredentialScope);
    return;
  }
  // After a redirect the handle still points at the previous step's list, so it must be set to
  // null or those headers would go to the new host.
  if (!admitted_ || credentials_.headers.empty()) {
    chain.Set(CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
    return;
  }
  if (!headers_) headers_ = MakeHeaderList(credentials_.headers);
  if (!headers_) {
    chain.Fail(CURLE_OUT_OF_MEMORY);
    return;
  }
  chain.Set(CURLOPT_HTTPHEADER, headers_.get());
  headersAttached_ = chain.Good();
}

void CredentialGate::FollowTo(CurlOptionChain& chain, const std::string& target) {
  chain.Set(CURLOPT_URL, target.c_str());
  Attach(chain, target);
}

void CredentialGate::Perform(CurlOptionChain& chain, const std::function<bool()>& discardBody) {
  CURL* handle = chain.Handle();
  for (long followed = 0; chain.Good(); ++followed) {
    // Recorded before the transfer because FollowTo overwrites both flags; if it then fails the
    // chain, the value still describes the step that ran.
    credentialsSent_ = admitted_ && (headersAttached_ || credentials_.inRequest);
    chain.Run([&] { return curl_easy_perform(handle); });
    if (!chain.Good() || maxRedirects_ == kRedirectsLeftToCaller) return;
    long status = 0;
    const std::optional<std::string> target = RedirectTarget(handle, status);
    if (!target) return;
    if (discardBody && !discardBody()) {
      chain.Fail(CURLE_WRITE_ERROR);
      return;
    }
    // With a maximum of 1, the first redirect (followed 0) passes and the second (followed 1)
    // fails.
    if (followed >= maxRedirects_) {
      chain.Fail(CURLE_TOO_MANY_REDIRECTS);
      return;
    }
    // 307 and 308 stay a POST.
    if (credentials_.post && status >= 301 && status <= 303) chain.Set(CURLOPT_HTTPGET, 1L);
    FollowTo(chain, *target);
  }
}

void CredentialGate::Release(CURL* handle) {
  if (handle != nullptr && headers_) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
  headers_.reset();
}
