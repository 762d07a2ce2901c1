#include "korvex/TokenFunctions.h"

#include "korvex/TokenAnswer.h"
#include "korvex/TokenRefreshRequest.h"
#include "util/TextFunctions.h"

namespace {

constexpr const char* kTokenPath = "v6/authentication/oauth2/token";

void GiveTokens(const TokenValues& values, HTTPLinkResourceStatePacket& packet) {
  packet.SetAccessToken(values.accessToken);
  packet.SetRefreshToken(values.refreshToken);
}

bool IsFresh(const TokenValues& values) {
  // A clock set back since the token was set counts as no time passed.
  const uint64 now = CurrentTimeStamp();
  // The first test also keeps the unsigned subtraction from wrapping: set at 100 and read at 90,
  // the difference would be a huge number and the token would look old. An age of exactly
  // kFreshTokenTicks is no longer fresh.
  return now < values.accessTokenTime || now - values.accessTokenTime < kFreshTokenTicks;
}

// The store's fresh tokens go to the packet; a failed renewal is marked.
bool UseFreshOrRenew(HTTPLinkResourceStatePacket& packet, TokenStore::Access& access) {
  if (IsFresh(access.values())) {
    GiveTokens(access.values(), packet);
    // A fresh time with an empty token gives false without a renewal and without raising the
    // failure flag.
    return !access.values().accessToken.empty();
  }
  if (RefreshTokens(packet, access)) return true;
  packet.RaiseTokenRefreshFailed();
  return false;
}

RefreshRequest MakeRefreshRequest(const HTTPLinkResourceStatePacket& packet, const TokenValues& values) {
  RefreshRequest request;
  request.accountURL = packet.accountURL;
  request.tokenURL = packet.accountURL + kTokenPath;
  request.refreshToken = values.refreshToken;
  request.clientID = values.clientID;
  request.clientSecret = values.clientSecret;
  request.verifyCertificate = packet.verifyCertificate;
  request.proxyServer = packet.proxyServer;
  request.proxyPort = packet.proxyPort;
  request.proxyCredentials = packet.proxyCredentials;
  request.stallSeconds = TokenStore::Instance().RefreshStallSeconds();
  request.connectTimeout = packet.connectTimeout;
  request.totalSeconds = packet.stateTimeout;
  return request;
}

}  // namespace

bool UseStoredTokens(HTTPLinkResourceStatePacket& packet) {
  TokenStore::Access access = TokenStore::Instance().Lock();
  const TokenValues& values = access.values();
  // The token's age is not looked at, so an expired pair is handed out too.
  if (values.accessToken.empty() || values.refreshToken.empty()) return false;
  GiveTokens(values, packet);
  return true;
}

bool EnsureFreshToken(HTTPLinkResourceStatePacket& packet) {
  TokenStore::Access access = TokenStore::Instance().Lock();
  return UseFreshOrRenew(packet, access);
}

bool RenewAfterRejection(HTTPLinkResourceStatePacket& packet) {
  TokenStore::Access access = TokenStore::Instance().Lock();
  // A packet token equal to the store's was itself refused, so its age is ignored and it is
  // renewed below.
  if (packet.GetAccessToken() != access.values().accessToken) return UseFreshOrRenew(packet, access);
  if (RefreshTokens(packet, access)) return true;
  packet.RaiseTokenRefreshFailed();
  return false;
}

bool RefreshTokens(HTTPLinkResourceStatePacket& packet, TokenStore::Access& access) {
  TokenValues& values = access.values();
  if (values.refreshToken.empty()) return false;
  RefreshExchange exchange;
  if (!PerformRefreshRequest(MakeRefreshRequest(packet, values), exchange)) return false;
  // Written before the outcome is judged, so failed exchanges are recorded as well.
  if (packet.logAuthRefresh) WriteRefreshRecord(exchange);
  if (exchange.result != CURLE_OK || exchange.answer.empty()) return false;
  std::optional<TokenAnswer> answer = ReadTokenAnswer(exchange.answer);
  if (!answer) return false;
  values.accessToken = std::move(answer->accessToken);
  values.accessTokenTime = CurrentTimeStamp();
  values.refreshToken = std::move(answer->refreshToken);
  // The service has spent the old refresh token: until the facade takes
  // this pair into its stored values, the next session would start with it.
  ++values.renewals;
  GiveTokens(values, packet);
  return true;
}
