// The JSON state request of an asset or workflow check, with its one retry.
#pragma once

#include <curl/curl.h>

#include <string>

#include "links/HTTPLinkResourceStatePacket.h"
#include "transfer/TransferRequests.h"
#include "transfer/TransferResult.h"

// Asks `request.url` on `handle` with the token store's current tokens
// (UseStoredTokens right before the header is set; the URL must be in the
// packet's credential scope for any token to be sent). When the answer is
// 401 or 404 to a request that carried the token, RenewAfterRejection runs
// and, when it returns true, the request is made once more on the same
// handle with the renewed token. A refusal of a request without the token
// renews nothing. `body` holds the final answer's body. On the calling
// thread; the packet belongs to it.
TransferResult AskKorvexState(CURL* handle, HTTPLinkResourceStatePacket& packet, const StateRequest& request,
                              std::string& body);
