// The preparation shared by content downloads and download-URL requests.
#pragma once

#include "transfer/CredentialGate.h"
#include "transfer/CurlHandle.h"
#include "transfer/CurlOptionChain.h"
#include "transfer/DownloadSessionLog.h"
#include "transfer/TransferRequests.h"

enum class DownloadKind { kContent, kDownloadURL };

// A libcurl result as the record's "%i" values show it.
inline int LoggedCode(CURLcode code) { return static_cast<int>(code); }

// Writes the opening lines of the record ("Asset URI", "Content URI",
// "Asset tmp file") and whether the transfer has a handle; false without one.
// `handle` is the caller's (fresh, or the handle of the first request of a
// two-step download) and outlives `log`: FinishDownload turns the verbose
// output into `log` off before the log closes.
bool StartDownload(DownloadSessionLog& log, const DownloadRequest& request, CURL* handle);

// Redirects a download follows: at most one.
inline constexpr long kDownloadRedirects = 1;

// The gate of a download: the request's bearer token (when it has one) only
// for URLs in the scope of its account URL, at most one redirect.
CredentialGate MakeDownloadGate(const DownloadRequest& request);

// With a handle obtained: the safety options, then in this order verbose
// output into `log` (when open), the certificate check (https links), the
// connect and transfer time-outs (with properties), the end on the session's
// stop request (StopRequest: a stop already raised fails the chain), the
// proxy (when found),
// the URL, failing on HTTP errors, and the redirect and credential steps of
// `gate` (the bearer header only when the URL is in the request's scope;
// logged only when attached). Each step runs only while the chain is good;
// the record gets the running result after each logged step.
void PrepareDownload(CurlOptionChain& chain, const DownloadRequest& request, DownloadKind kind,
                     DownloadSessionLog& log, CredentialGate& gate);

// After the perform: verbose output off, the header option back to null,
// then the list freed.
void FinishDownload(CURL* handle, CredentialGate& gate);
