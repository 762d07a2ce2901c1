// The requests of the link resources: what a caller copies together on its
// own thread before a transfer, so the transfer reads no shared object.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "PMTypes.h"
#include "transfer/HTTPTransfer.h"
#include "config/TransferSettings.h"

// A content download (body to a file) or a download-URL request (body to
// memory) for one link resource.
struct DownloadRequest {
  TransferSettings settings;  // copied from the connector properties
  // Whether the link's resource URI is https: decides the proxy and the
  // certificate check, whatever the scheme of `url`.
  bool httpsLink = false;
  ResolvedProxy proxy;      // ResolveProxy(httpsLink)
  std::string url;          // what is fetched
  std::string token;        // access token; empty: no Authorization header
  // The Korvex account URL: the token goes only to URLs in its credential
  // scope (CredentialScope), redirect steps included. Empty: only the
  // service domain is in scope.
  std::string accountURL;
  std::string targetPath;   // UTF-8 path of the file that receives the body (content downloads; logged for both)
  bool log = false;         // the HTTP logging switch: write a "VCHTTPDownload.log" record
  std::string resourceURIText;  // the link resource's URI, for the log
};

// The settings of the session's properties, the resolved proxy of the
// link's scheme and the account URL of IKorvexFacade. Reads the properties
// object: call where it is not being written (the main thread, or any
// thread after start-up).
DownloadRequest MakeDownloadRequest(bool httpsLink);

// The most bytes a state answer (a JSON body, or the headers of a header
// request) may hold; a larger one fails its transfer.
inline constexpr std::size_t kStateAnswerLimit = 16 * 1024 * 1024;

// A JSON or header state request of one link state check, filled from the
// check's packet.
struct StateRequest {
  bool httpsLink = false;
  bool verifyCertificate = true;
  uint32 connectTimeout = 0;                    // seconds; 0 leaves libcurl's default
  uint32 stallTimeout = kDefaultStallTimeout;   // seconds, 0 no bound
  std::string proxyServer;                      // the proxy is used when this is not empty or the port is not 0
  uint32 proxyPort = 0;
  std::string proxyCredentials;
  std::string url;
  std::string accountURL;                       // the token goes only to URLs in its scope (CredentialScope)
  bool log = false;                             // write a "VCHTTPState.log" record
  std::string resourceURIText;                  // for the log
  // When the check this request belongs to must be over; a request that
  // would run past it is aborted (CURLE_OPERATION_TIMEDOUT), one asked for
  // after it is not sent. None: no bound.
  std::optional<std::chrono::steady_clock::time_point> deadline;
  std::size_t answerLimit = kStateAnswerLimit;  // bytes; more fail with CURLE_WRITE_ERROR
};

// Yields the access token to send, right before the header is set (the JSON
// state request takes the token store's current token at that point).
using TokenSource = std::function<std::string()>;
