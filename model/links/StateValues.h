// The resource state and the two access marks a link state check writes
// into its packet, from the final result of its requests.
#pragma once

#include "ILinkResource.h"
#include "links/HTTPLinkResourceStatePacket.h"
#include "transfer/TransferResult.h"

namespace StateValues {

// A failure that says nothing about the resource, only that the server or
// the way to it failed for now: no answer or a cut one (refused, dropped or
// reset connection, a host or proxy not resolved, a time-out, a TLS
// handshake that broke off), or an answer of 429 or 5xx. A service outage
// must not make every link missing.
bool IsTransientFailure(const TransferResult& result);

// Asset and workflow checks: available when the transfer succeeded with
// status 200 or 0; else server error for a transient failure, inaccessible
// for 401 and 403, missing for 404 and 410, and for any other status
// missing when the transfer failed, available when it succeeded.
ILinkResource::ResourceState KorvexState(const TransferResult& result);

// Web check: available when the last transfer succeeded; else inaccessible
// for 401 and 403, server error for a transient failure, missing for
// anything else (404, 410 and the server's other refusals).
ILinkResource::ResourceState WebState(const TransferResult& result);

// Unauthenticated exactly when the final status is 401, unauthorized
// exactly when it is 403, each only for a request that carried the
// service's credentials: a refusal of a request without them is what
// anyone gets and says nothing about the token (a mark would make the
// result application ask the panel for tokens).
void SetAccessMarks(HTTPLinkResourceStatePacket& packet, const TransferResult& result);

// An asset or workflow check that could not be sent (no state URL, no
// usable token, no transfer handle): inaccessible, unauthenticated, not
// unauthorized.
void MarkNotSent(HTTPLinkResourceStatePacket& packet);

}  // namespace StateValues
