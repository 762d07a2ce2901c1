#include "links/TokenFunctions.h"

#include "korvex/TokenAnswer.h"
#include "korvex/TokenRefreshRequest.h"
#include "util/TextFunctions.h"

namespace {

constexpr const char* kTokenPath = "v6/authentication/oauth2/token";

void GiveTokens(const TokenValues& values, HTTPLinkResourceStatePacket& packet) {
  packet.SetAccessToken(values.accessToken);
  packet.SetRefreshToken(values.refreshToken);
  packet.tokenGeneration = values.generation;
}

// A refusal of the grant itself (the refresh token or the client is not
// accepted), as opposed to no answer or a failing service, after which the
// same refresh token may work.
bool GrantRefused(const RefreshExchange& exchange) {
  return exchange.status >= 400 && exchange.status < 500 && exchange.status != 408 && exchange.status != 429;
}

// Why a renewal is asked for.
enum class RenewalCause {
  kNotFresh,  // the access token is too old to use, or a refresh was asked for
  kRejected,  // the service refused the access token
};

// The grant, with the token lock held.
bool Renew(HTTPLinkResourceStatePacket& packet, TokenStore::Access& access, RenewalCause cause);

bool IsFresh(const TokenValues& values) {
  // A clock set back since the token was set counts as no time passed.
  const uint64 now = CurrentTimeStamp();
  return now < values.accessTokenTime || now - values.accessTokenTime < kFreshTokenTicks;
}

// The store's fresh tokens go to the packet; a failed renewal is marked.
bool UseFreshOrRenew(HTTPLinkResourceStatePacket& packet, TokenStore::Access& access) {
  if (IsFresh(access.values())) {
    GiveTokens(access.values(), packet);
    return !access.values().accessToken.empty();
  }
  if (Renew(packet, access, RenewalCause::kNotFresh)) return true;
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

// The packet's check started before a renewal of the store's generation
// failed, so it waited for that renewal: the failure is its outcome too.
bool WaitedForFailedRenewal(const HTTPLinkResourceStatePacket& packet, const TokenValues& values) {
  return values.failedRenewalGeneration == values.generation &&
         packet.renewalsEndedAtStart < values.failedRenewalEnded;
}

void NoteStartIfUnknown(HTTPLinkResourceStatePacket& packet) {
  if (packet.renewalsEndedAtStart == HTTPLinkResourceStatePacket::kNoRenewalCount) NoteRenewalsAtStart(packet);
}

}  // namespace

void NoteRenewalsAtStart(HTTPLinkResourceStatePacket& packet) {
  packet.renewalsEndedAtStart = TokenStore::Instance().EndedRenewals();
}

bool UseStoredTokens(HTTPLinkResourceStatePacket& packet) {
  TokenStore::Access access = TokenStore::Instance().Lock();
  const TokenValues& values = access.values();
  packet.tokenGeneration = values.generation;
  if (values.accessToken.empty() || values.refreshToken.empty()) return false;
  GiveTokens(values, packet);
  return true;
}

bool EnsureFreshToken(HTTPLinkResourceStatePacket& packet) {
  NoteStartIfUnknown(packet);
  TokenStore::Access access = TokenStore::Instance().Lock();
  packet.tokenGeneration = access.values().generation;
  return UseFreshOrRenew(packet, access);
}

bool RenewAfterRejection(HTTPLinkResourceStatePacket& packet, Rejection rejection) {
  NoteStartIfUnknown(packet);
  TokenStore::Access access = TokenStore::Instance().Lock();
  TokenValues& values = access.values();
  packet.tokenGeneration = values.generation;
  // Renewed (or replaced) since the packet took its token: the request is
  // repeated with the store's token, and nothing is renewed for it.
  if (packet.GetAccessToken() != values.accessToken) return UseFreshOrRenew(packet, access);
  // The service issued this token for a refusal just now: its 404 is the
  // asset's, and a 404 of every deleted asset must not renew it again.
  if (rejection == Rejection::kNotFound && values.renewedAfterRejection) return false;
  if (Renew(packet, access, RenewalCause::kRejected)) return true;
  packet.RaiseTokenRefreshFailed();
  return false;
}

bool RefreshTokens(HTTPLinkResourceStatePacket& packet, TokenStore::Access& access) {
  // The caller holds the lock: a count noted now is the one before any
  // renewal this call could wait for, so none is taken as waited for.
  NoteStartIfUnknown(packet);
  return Renew(packet, access, RenewalCause::kNotFresh);
}

namespace {

bool Renew(HTTPLinkResourceStatePacket& packet, TokenStore::Access& access, RenewalCause cause) {
  TokenValues& values = access.values();
  if (values.refreshToken.empty() || values.refreshRefused) return false;
  if (WaitedForFailedRenewal(packet, values)) return false;
  RefreshExchange exchange;
  if (!PerformRefreshRequest(MakeRefreshRequest(packet, values), exchange)) return false;
  const uint64 ended = TokenStore::Instance().NoteRenewalEnded(access);
  if (packet.logAuthRefresh) WriteRefreshRecord(exchange);
  if (GrantRefused(exchange)) values.refreshRefused = true;
  std::optional<TokenAnswer> answer;
  if (exchange.result == CURLE_OK && !exchange.answer.empty()) answer = ReadTokenAnswer(exchange.answer);
  if (!answer) {
    values.failedRenewalGeneration = values.generation;
    values.failedRenewalEnded = ended;
    return false;
  }
  values.accessToken = std::move(answer->accessToken);
  values.accessTokenTime = CurrentTimeStamp();
  values.refreshToken = std::move(answer->refreshToken);
  // The service has spent the old refresh token: until the facade takes
  // this pair into its stored values, the next session would start with it.
  ++values.renewals;
  ++values.generation;
  values.refreshRefused = false;
  values.renewedAfterRejection = cause == RenewalCause::kRejected;
  GiveTokens(values, packet);
  return true;
}

}  // namespace
