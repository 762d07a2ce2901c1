// Downloading the content of one link resource into a file: what to fetch,
// with which token, in how many steps.
#pragma once

#include <string>

#include "IDFile.h"
#include "transfer/TransferRequests.h"
#include "transfer/TransferResult.h"

class ILinkResourceInfo;

// What one download of a resource's content does, copied together on the
// main thread so that it can be performed on any thread without touching a
// host object (the request holds the settings, proxy, token and account URL).
struct ResourceDownloadPlan {
  enum class Steps {
    kNone,      // nothing can be fetched (an asset without a rendition URL): the download fails
    kContent,   // one GET of request.url, with request.token when it is not empty
    kOriginal,  // a download-URL request with the token, then its "s3_file" URL without it, on one handle
  };
  Steps steps = Steps::kNone;
  DownloadRequest request;  // targetPath is set when the plan is performed
};

// The plan for `info`'s resource (main thread: reads the session's
// properties and the facade's access token). Without `info`, or for anything
// but a Korvex asset, `resourceURIText` without a token. For an asset the URL
// is `info`'s rendition URL (left in `contentURL`): a workflow file's without
// a token; the low-resolution rendition with the access token; the original
// in two steps.
ResourceDownloadPlan PlanResourceDownload(const ILinkResourceInfo* info, const std::string& resourceURIText,
                                          std::string& contentURL);

// One attempt at `plan` (no retry) on the calling thread, any thread, into
// `target`, which is replaced only when the whole body arrived: the body goes
// to a temporary file beside it that is renamed onto it, so a failed or
// killed download never leaves a partial `target`.
// On failure `why`, when given, says what failed: the HTTP status, libcurl's
// error text, or the system's reason for a file that could not be written.
bool PerformResourceDownload(const ResourceDownloadPlan& plan, const IDFile& target, std::string* why = nullptr);

// PlanResourceDownload, then PerformResourceDownload, on the main thread.
bool DownloadResourceContent(const ILinkResourceInfo* info, const std::string& resourceURIText, const IDFile& target,
                             std::string& contentURL, std::string* why = nullptr);

// Why a transfer that gave `result` failed, in words: "HTTP 503", libcurl's
// text for its code, or the system's reason when the file at `path` could
// not be written. Any thread.
std::string TransferFailureText(const TransferResult& result, const std::string& path);
