// Keeping secrets out of the log files: the mask written in place of a
// password, a token or an authorization header's value.
#pragma once

#include <string>
#include <string_view>

// How much of a body (an answer) a log record shows.
inline constexpr std::size_t kLoggedBodyPrefix = 64 * 1024;
// How much of a transfer's trace (informational text and headers) a record
// collected in memory keeps.
inline constexpr std::size_t kLoggedTraceLimit = 256 * 1024;

// `body` whole when it holds at most kLoggedBodyPrefix bytes; else that many
// bytes of its start followed by "[... N more bytes not logged]". A record
// therefore never holds more than a bounded prefix of any answer.
std::string LoggedBody(std::string_view body);

// The fixed text written instead of a secret.
inline constexpr std::string_view kLogMask = "********";

// Proxy credentials "id:password" as the logs show them: the id, ":" and
// the mask. Credentials without ":" are all secret and become the mask;
// empty credentials stay empty.
std::string MaskProxyCredentials(const std::string& credentials);

// `headers`, one or more raw header lines (as libcurl hands outgoing headers
// to its debug callback), with the value of every "Authorization" and
// "Proxy-Authorization" line (any letter case) replaced by the mask. A known
// scheme word in front of the value ("Bearer", "Basic", ...) is kept so the
// log still tells which kind of authorization was sent; any other text of
// the value is masked. Line ends are kept.
std::string MaskAuthorizationHeaders(std::string_view headers);
