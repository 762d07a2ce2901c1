#include "links/StateValues.h"

namespace StateValues {

bool IsTransientFailure(const TransferResult& result) {
  switch (result.code) {
    case CURLE_OK:
      return false;
    // No answer, or not all of it: the server or the way to it is down or
    // overloaded right now.
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      return true;
    default:
      break;
  }
  return result.httpStatus == 429 || (result.httpStatus >= 500 && result.httpStatus <= 599);
}

ILinkResource::ResourceState KorvexState(const TransferResult& result) {
  if (result.Usable()) return ILinkResource::kAvailable;
  if (IsTransientFailure(result)) return ILinkResource::kServerError;
  switch (result.httpStatus) {
    case 401:
    case 403:
      return ILinkResource::kInaccessible;
    case 404:
    case 410:
      return ILinkResource::kMissing;
    default:
      return result.Succeeded() ? ILinkResource::kAvailable : ILinkResource::kMissing;
  }
}

ILinkResource::ResourceState WebState(const TransferResult& result) {
  if (result.Succeeded()) return ILinkResource::kAvailable;
  if (result.httpStatus == 401 || result.httpStatus == 403) return ILinkResource::kInaccessible;
  if (IsTransientFailure(result)) return ILinkResource::kServerError;
  return ILinkResource::kMissing;
}

void SetAccessMarks(HTTPLinkResourceStatePacket& packet, const TransferResult& result) {
  // A 401 that came without credentials being sent says nothing about the token, so it clears the
  // mark.
  packet.SetUnauthenticated(result.credentialsSent && result.httpStatus == 401);
  packet.SetUnauthorized(result.credentialsSent && result.httpStatus == 403);
}

void MarkNotSent(HTTPLinkResourceStatePacket& packet) {
  packet.SetState(ILinkResource::kInaccessible);
  // Raising this mark makes ApplyToAccount ask for tokens again.
  packet.SetUnauthenticated(true);
  packet.SetUnauthorized(false);
}

}  // namespace StateValues
