// One record of "VCHTTPState.log": the outcome of one link state request.
#pragma once

#include <string>

#include "transfer/TransferRequests.h"
#include "transfer/TransferResult.h"

// The record's text: the current HTTP date, libcurl's text for the result,
// the HTTP status, the total time in seconds, the resource and the requested
// URL, then `answer` (the JSON body or the collected response headers) or
// "No information returned!" when it is empty.
std::string FormatStateLogRecord(const StateRequest& request, const TransferResult& result,
                                 const std::string& answer);

// Appends that record to "VCHTTPState.log" (opened for appending, written,
// closed); a file that cannot be opened loses the record silently. Any thread.
void WriteStateLogRecord(const StateRequest& request, const TransferResult& result, const std::string& answer);
