/*
 * Translates transfer results into the host's resource states and the packet's access marks.
 */
#include "links/StateValues.h"

namespace StateValues {

ILinkResource::ResourceState KorvexState(const TransferResult& result) {
  if (result.Usable()) return ILinkResource::kAvailable;
  switch (result.httpStatus) {
    case 401:
    case 403:
      return ILinkResource::kInaccessible;
    case 404:
    case 410:
      return ILinkResource::kMissing;
    case 500:
      return ILinkResource::kServerError;
    // Other failures count as missing, for example a 503.
    default:
      return result.Succeeded() ? ILinkResource::kAvailable : ILinkResource::kMissing;
  }
}

// Unlike KorvexState this has no server error: a failed request with status 500 gives kMissing.
ILinkResource::ResourceState WebState(const TransferResult& result) {
  if (result.Succeeded()) return ILinkResource::kAvailable;
  if (result.httpStatus == 401 || result.httpStatus == 403) return ILinkResource::kInaccessible;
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
