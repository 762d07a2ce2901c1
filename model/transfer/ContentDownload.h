// Downloading a link resource's content into a file.
#pragma once

#include "transfer/TransferRequests.h"
#include "transfer/TransferResult.h"

// GETs `request.url` into the file `request.targetPath`, which is created
// (or truncated) only when every option was set, and closed before the
// return. At most one redirect is followed; an HTTP answer of 400 or above
// fails the download with no body written. Runs on the calling thread on a
// fresh handle of its own; with `request.log`, appends one record to
// "VCHTTPDownload.log".
//
// Succeeded() is the download's success. Codes: CURLE_FAILED_INIT when no
// handle could be made; kTargetFileNotOpened (93) when the file could not
// be opened; the first failing option's; the perform's. The HTTP status is
// read (0 when no answer came). On failure the file may exist and hold part of the body (or
// none); removing it is the caller's.
TransferResult PerformContentDownload(const DownloadRequest& request);

// The same on `handle` (the caller's, not released here; null fails as
// CURLE_FAILED_INIT): the second step of a high-resolution download runs on
// the handle of its download-URL request.
TransferResult PerformContentDownload(const DownloadRequest& request, CURL* handle);
