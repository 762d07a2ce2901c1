/*
 * Makes a state request and, if the token it carried is refused and can be renewed, asks once
 * more. The second answer is returned even when it is another refusal.
 */
#include "links/KorvexStateRequest.h"

#include "links/TokenFunctions.h"
#include "transfer/StateRequests.h"

namespace {

bool AsksForRenewal(const TransferResult& result) {
  return result.credentialsSent && (result.httpStatus == 401 || result.httpStatus == 404);
}

}  // namespace

TransferResult AskKorvexState(CURL* handle, HTTPLinkResourceStatePacket& packet, const StateRequest& request,
                              std::string& body) {
  // Reads the store at each call, so the second request picks up the renewed token.
  const TokenSource currentToken = [&packet] {
    UseStoredTokens(packet);
    return packet.GetAccessToken();
  };
  body.clear();
  TransferResult result = PerformJSONStateRequest(handle, request, currentToken, body);
  if (!AsksForRenewal(result)) return result;
  const Rejection rejection = result.httpStatus == 404 ? Rejection::kNotFound : Rejection::kUnauthorized;
  if (!RenewAfterRejection(packet, rejection)) return result;
  body.clear();
  return PerformJSONStateRequest(handle, request, currentToken, body);
}
