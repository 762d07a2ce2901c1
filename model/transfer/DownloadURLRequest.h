// Asking the service for the file URL of a high-resolution download.
#pragma once

#include <string>

#include "transfer/TransferRequests.h"
#include "transfer/TransferResult.h"

// GETs `request.url` with the bearer token into `body` (appended to; the
// caller passes it empty). At most one redirect is followed; HTTP errors
// fail the transfer. Runs on the calling thread on a fresh handle of its
// own; with `request.log`, appends one record to "VCHTTPDownload.log".
//
// Usable() (result 0 and status 200 or 0) says the caller may read `body`;
// whether the body holds what the caller expects is the caller's to judge.
TransferResult PerformDownloadURLRequest(const DownloadRequest& request, std::string& body);

// The same on `handle` (the caller's, not released here; null fails as
// CURLE_FAILED_INIT), which the caller may then use for the file download.
TransferResult PerformDownloadURLRequest(const DownloadRequest& request, std::string& body, CURL* handle);
