#include "signin/AuthorizationCodeExchange.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace vchost_app {
namespace {

constexpr long kTotalSeconds = 300;
constexpr std::size_t kMaximumAnswer = 64 * 1024;
constexpr int kMaximumRedirects = 10;

struct CurlFree {
  void operator()(char* text) const { curl_free(text); }
};
struct CurlCleanup {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct UrlCleanup {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct Origin {
  std::string scheme;
  std::string host;
  long port = 0;
};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::optional<Origin> OriginOf(const std::string& url) {
  std::unique_ptr<CURLU, UrlCleanup> handle(curl_url());
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
  auto part = [&handle](CURLUPart which, unsigned flags) -> std::optional<std::string> {
    char* text = nullptr;
    if (curl_url_get(handle.get(), which, &text, flags) != CURLUE_OK || text == nullptr) return std::nullopt;
    std::string value(text);
    curl_free(text);
    return value;
  };
  const auto scheme = part(CURLUPART_SCHEME, 0);
  const auto host = part(CURLUPART_HOST, 0);
  const auto port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!scheme || !host || !port) return std::nullopt;
  Origin origin{Lower(*scheme), Lower(*host), std::strtol(port->c_str(), nullptr, 10)};
  if (origin.scheme != "http" && origin.scheme != "https") return std::nullopt;
  return origin;
}

bool AppendField(CURL* handle, const char* name, const std::string& value, std::string& body) {
  if (!body.empty()) body.push_back('&');
  body.append(name).push_back('=');
  if (value.empty()) return true;
  std::unique_ptr<char, CurlFree> encoded(curl_easy_escape(handle, value.data(), static_cast<int>(value.size())));
  if (!encoded) return false;
  body.append(encoded.get());
  return true;
}

struct Answer {
  std::string text;
  bool tooLarge = false;
};

size_t AppendAnswer(char* data, size_t size, size_t count, void* target) {
  Answer& answer = *static_cast<Answer*>(target);
  const size_t bytes = size * count;
  if (answer.text.size() + bytes > kMaximumAnswer) {
    answer.tooLarge = true;
    return 0;
  }
  answer.text.append(data, bytes);
  return bytes;
}

std::string ServiceFailure(long status, const std::string& answer) {
  const nlohmann::json json = nlohmann::json::parse(answer, nullptr, false);
  std::string failure = "the token endpoint answered HTTP " + std::to_string(status);
  if (json.is_object() && json.contains("error") && json["error"].is_string()) {
    failure += ": " + json["error"].get<std::string>();
    if (json.contains("error_description") && json["error_description"].is_string())
      failure += " (" + json["error_description"].get<std::string>() + ")";
  }
  return failure;
}

void ReadTokens(const std::string& answer, CodeExchangeResult& result) {
  const nlohmann::json json = nlohmann::json::parse(answer, nullptr, false);
  auto text = [&json](const char* name) {
    return json.is_object() && json.contains(name) && json[name].is_string() ? json[name].get<std::string>()
                                                                           : std::string();
  };
  result.accessToken = text("access_token");
  result.refreshToken = text("refresh_token");
  result.userName = text("user_name");
  if (result.accessToken.empty() || result.refreshToken.empty()) {
    result.accessToken.clear();
    result.refreshToken.clear();
    result.failure = "the token endpoint's answer holds no access and refresh token";
    return;
  }
  result.granted = true;
}

}  // namespace

std::string TokenURL(const std::string& accountURL) { return accountURL + "v6/authentication/oauth2/token"; }

bool InCredentialScope(const std::string& accountURL, const std::string& url) {
  const auto account = OriginOf(accountURL);
  const auto target = OriginOf(url);
  if (!account || !target) return false;
  if (account->scheme == "https" && target->scheme != "https") return false;
  return account->host == target->host && account->port == target->port;
}

CodeExchangeResult ExchangeAuthorizationCode(const CodeExchangeRequest& request) {
  CodeExchangeResult result;
  std::unique_ptr<CURL, CurlCleanup> handle(curl_easy_init());
  if (!handle) {
    result.failure = "no transfer handle";
    return result;
  }
  CURL* curl = handle.get();
  std::string body;
  const bool encoded = AppendField(curl, "grant_type", "authorization_code", body) &&
                       AppendField(curl, "code", request.code, body) &&
                       AppendField(curl, "redirect_uri", request.redirectURI, body) &&
                       AppendField(curl, "code_verifier", request.verifier, body) &&
                       AppendField(curl, "client_id", request.clientID, body) &&
                       AppendField(curl, "client_secret", request.clientSecret, body);
  if (!encoded) {
    result.failure = "out of memory";
    return result;
  }
  const std::string userPassword = request.clientID + ":" + request.clientSecret;
  std::string url = TokenURL(request.accountURL);
  for (int hop = 0;; ++hop) {
    if (!InCredentialScope(request.accountURL, url)) {
      result.failure = "the token endpoint " + (hop == 0 ? std::string("is") : std::string("redirected")) +
                       " outside the account's origin; the client's credentials were not sent there";
      return result;
    }
    curl_easy_reset(curl);
    Answer answer;
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(curl, CURLOPT_USERPWD, userPassword.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, request.verifyCertificate ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTotalSeconds);
    if (request.connectTimeout != 0) curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectTimeout));
    if (request.stallSeconds != 0) {
      curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
      curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.stallSeconds));
    }
    if (!request.proxyServer.empty() || request.proxyPort != 0) {
      curl_easy_setopt(curl, CURLOPT_PROXY, request.proxyServer.c_str());
      curl_easy_setopt(curl, CURLOPT_PROXYPORT, static_cast<long>(request.proxyPort));
      if (!request.proxyCredentials.empty()) {
        curl_easy_setopt(curl, CURLOPT_PROXYUSERPWD, request.proxyCredentials.c_str());
        curl_easy_setopt(curl, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_ANY));
      }
    } else {
      // No proxy the connector would use: none from the environment either.
      curl_easy_setopt(curl, CURLOPT_PROXY, "");
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendAnswer);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, static_cast<void*>(&answer));
    const CURLcode performed = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (performed != CURLE_OK) {
      result.failure = answer.tooLarge ? "the token endpoint's answer is larger than 64 KiB"
                                       : std::string("the token request failed: ") + curl_easy_strerror(performed);
      return result;
    }
    if (status == 307 || status == 308) {
      char* location = nullptr;
      curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
      if (location == nullptr || hop + 1 > kMaximumRedirects) {
        result.failure = "the token endpoint redirected too often";
        return result;
      }
      url = location;
      continue;
    }
    if (status != 200) {
      result.failure = ServiceFailure(status, answer.text);
      return result;
    }
    ReadTokens(answer.text, result);
    return result;
  }
}

}  // namespace vchost_app
