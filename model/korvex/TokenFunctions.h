// The token functions the link state checks use on their packets. They run
// on the state checks' worker threads (and on the main thread for
// synchronous checks) and share the process's token store.
#pragma once

#include "korvex/TokenStore.h"
#include "links/HTTPLinkResourceStatePacket.h"

// An access token counts as fresh for this long after it was set: 3300
// seconds, in IDTime ticks.
inline constexpr uint64 kFreshTokenTicks = 33'000'000'000ULL;

// Under the token lock: when the store holds both an access and a refresh
// token, gives them to the packet (through its setters, so a changed token
// raises its change flag) and returns true; otherwise false.
bool UseStoredTokens(HTTPLinkResourceStatePacket& packet);

// Under the token lock: a store token set less than kFreshTokenTicks ago is
// given to the packet (true when it is not empty); an older one is renewed
// first (RefreshTokens). A failed renewal raises the packet's
// tokenRefreshFailed flag and returns false.
bool EnsureFreshToken(HTTPLinkResourceStatePacket& packet);

// Called after a request with the packet's access token was refused. Under
// the token lock: when the packet's token is still the store's, renews it;
// when another thread renewed meanwhile and the store's token is fresh,
// gives the store's tokens to the packet instead (true when not empty);
// otherwise renews. A failed renewal raises tokenRefreshFailed and returns
// false. The caller repeats its request once when this returns true.
bool RenewAfterRejection(HTTPLinkResourceStatePacket& packet);

// The refresh-token grant, with the token lock held (`access`): POST to the
// packet's account URL + "v6/authentication/oauth2/token" through the
// packet's proxy and certificate setting. On an answer holding both tokens
// the store's tokens and access token time (now) are replaced, the renewal
// is counted (so the facade takes the pair, KorvexFacade::TakeRenewedTokens,
// whether or not the packet's result is ever applied), the packet is given
// both, and the result is true. False, with the store unchanged, for
// an empty refresh token (no request is made), no transfer handle, a failed
// or refused transfer, or an answer without both tokens. Writes the refresh
// record when the packet's logAuthRefresh is set and a request was made.
bool RefreshTokens(HTTPLinkResourceStatePacket& packet, TokenStore::Access& access);
