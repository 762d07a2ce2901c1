// Downloading the content of one link resource into a file: what to fetch,
// with which token, in how many steps.
#pragma once

#include <string>

#include "IDFile.h"

class ILinkResourceInfo;

// One download attempt (no retry) on the calling thread, into `target`,
// which is replaced only when the whole body arrived: the body goes to a
// temporary file beside it that is renamed onto it, so a failed or killed
// download never leaves a partial `target`.
//
// Without `info`, or for anything but a Korvex asset, `resourceURIText` is
// fetched without a token. For an asset the URL is `info`'s rendition URL
// (left in `contentURL`; an empty one fails): a workflow file's without a
// token; the low-resolution rendition with the access token; the original in
// two steps on one handle, a download-URL request with the token whose answer
// names the file URL in "s3_file", then that URL without a token.
bool DownloadResourceContent(const ILinkResourceInfo* info, const std::string& resourceURIText, const IDFile& target,
                             std::string& contentURL);
