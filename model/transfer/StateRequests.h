// The two requests of a link state check: the JSON request of Korvex asset
// and workflow links and the header request of web links.
#pragma once

#include <curl/curl.h>

#include <string>

#include "transfer/TransferRequests.h"
#include "transfer/TransferResult.h"

// Both run on the calling thread on `handle`, which the caller made with
// curl_easy_init and keeps for the check's retry and redirect steps. A
// handle serves one kind of request: options set by one kind stay on it. Neither has a transfer
// time-out: a transfer that receives nothing for `stallTimeout` seconds is
// aborted. With `request.log`, each appends one record to "VCHTTPState.log".
// A null handle gives CURLE_FAILED_INIT without a transfer.

// GETs `request.url` into `body` (appended to) with the token that
// `currentToken` yields right before the header is set (the header is sent
// even for an empty token) when the URL is in the scope of
// `request.accountURL`; outside it the request carries no header and the
// token is not asked for. One redirect is followed, through the credential
// gate; HTTP errors fail the transfer. Usable() says the caller may read
// `body`; credentialsSent says whether a refusal concerns the token.
TransferResult PerformJSONStateRequest(CURL* handle, const StateRequest& request, const TokenSource& currentToken,
                                       std::string& body);

// HEADs `request.url`, collecting the response headers into `headers`
// (appended to), with the file time requested (read it with
// CURLINFO_FILETIME afterwards). No header is sent and redirects are not
// followed: the caller follows them. HTTP errors fail the transfer.
TransferResult PerformHeaderStateRequest(CURL* handle, const StateRequest& request, std::string& headers);
