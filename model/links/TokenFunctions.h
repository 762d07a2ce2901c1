// The token functions the link state checks use on their packets. They run
// on the state checks' worker threads (and on the main thread for
// synchronous checks) and share the process's token store.
#pragma once

#include "korvex/TokenStore.h"
#include "links/HTTPLinkResourceStatePacket.h"

// An access token counts as fresh for this long after it was set: 3300
// seconds, in IDTime ticks.
inline constexpr uint64 kFreshTokenTicks = 33'000'000'000ULL;

// Notes in the packet the renewals that have ended so far
// (renewalsEndedAtStart), without the token lock: called when a check is
// gathered, so that a renewal ending after it, for the tokens the check
// holds, is one the check waited for. A failure of such a renewal (other
// than a refusal, which is kept for the generation anyway) is the check's:
// the token functions answer false at once, with tokenRefreshFailed, rather
// than send the same refresh token again. A check gathered after that
// failure ended tries a renewal of its own. Any thread.
void NoteRenewalsAtStart(HTTPLinkResourceStatePacket& packet);

// Under the token lock: when the store holds both an access and a refresh
// token, gives them to the packet (through its setters, so a changed token
// raises its change flag) and returns true; otherwise false.
bool UseStoredTokens(HTTPLinkResourceStatePacket& packet);

// Under the token lock: a store token set less than kFreshTokenTicks ago is
// given to the packet (true when it is not empty); an older one is renewed
// first (RefreshTokens). A failed renewal raises the packet's
// tokenRefreshFailed flag and returns false.
bool EnsureFreshToken(HTTPLinkResourceStatePacket& packet);

// How the service refused a request made with the packet's access token.
enum class Rejection {
  kUnauthorized,  // 401: the token is not accepted
  kNotFound,      // 404: the token may not see the asset, or the asset is gone
};

// Called after a request with the packet's access token was refused. Under
// the token lock: when another thread renewed (or the facade replaced) the
// token since the packet took it and the store's token is fresh, gives the
// store's tokens to the packet (true when not empty) and renews nothing;
// when the packet's token is still the store's, renews it, except for a 404
// answered to a token that is itself the renewal a refusal asked for (false,
// nothing renewed: the 404 is the asset's, so the 404s of many deleted
// assets renew once, not once each). A failed renewal raises
// tokenRefreshFailed and returns false. The caller repeats its request once
// when this returns true.
bool RenewAfterRejection(HTTPLinkResourceStatePacket& packet, Rejection rejection = Rejection::kUnauthorized);

// The refresh-token grant, with the token lock held (`access`): POST to the
// packet's account URL + "v6/authentication/oauth2/token" through the
// packet's proxy and certificate setting. On an answer holding both tokens
// the store's tokens and access token time (now) are replaced, the renewal
// is counted (so the facade takes the pair, KorvexFacade::TakeRenewedTokens,
// whether or not the packet's result is ever applied), the packet is given
// both, and the result is true. False, with the store unchanged, for
// an empty refresh token (no request is made), no transfer handle, a failed
// or refused transfer, or an answer without both tokens. A refresh token
// the service refused (an answer of 400 to 499 but 408 and 429) is marked
// refused in the store: no later call sends it again (false at once, no
// request) until the facade is given new tokens. A renewal that failed
// otherwise after the packet's check started (renewalsEndedAtStart), for the
// generation of the store's tokens, is not made again for it: false at once,
// no request. Writes the refresh record
// when the packet's logAuthRefresh is set and a request was made.
bool RefreshTokens(HTTPLinkResourceStatePacket& packet, TokenStore::Access& access);
