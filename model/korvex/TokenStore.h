// The process-wide token store of the Korvex service client.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "PMTypes.h"

// The values a refresh and the authorised requests need. Held by the store
// and guarded by its lock; read and changed only through an Access.
struct TokenValues {
  std::string accessToken;
  uint64 accessTokenTime = 0;  // IDTime ticks of the last setting of accessToken
  std::string refreshToken;
  std::string clientID;
  std::string clientSecret;
  // Counts the renewals of this process (RefreshTokens), and the count the
  // facade has caught up with: it took that renewal's pair into its stored
  // values, or was given newer tokens itself. The pair in the store is a
  // renewal's that the facade does not keep yet while the two differ.
  uint64 renewals = 0;
  uint64 renewalsInFacade = 0;
  // Counts every change of the tokens (the facade's setters, renewals): the
  // tokens of one generation are the same for every check that takes them.
  uint64 generation = 0;
  // The service refused the refresh token of this generation: no request
  // uses it again (RefreshTokens answers false at once) until the facade is
  // given new tokens (scripting, the panel).
  bool refreshRefused = false;
  // The access token comes from a renewal that a refusal of the previous
  // one asked for: the service issued it just now, so a 404 answered to it
  // is the asset's and renews nothing (the 404s of many deleted assets cost
  // one renewal, not one each).
  bool renewedAfterRejection = false;
  // The generation for which the panel was last asked for tokens again
  // (none yet: ~0): it is asked once per generation, not once per check.
  uint64 panelAskedGeneration = ~uint64{0};
  // The last renewal that failed without a refusal (no answer in time, the
  // service down or dripping, an answer without tokens): the generation it
  // tried to renew and its place in the count of ended renewals
  // (TokenStore::EndedRenewals after it ended). A check of that generation
  // gathered before it ended waited for it and takes its failure instead of
  // starting another renewal: otherwise N waiting checks would renew one
  // after another under the lock, each up to "vc.state_timeout".
  uint64 failedRenewalGeneration = ~uint64{0};
  uint64 failedRenewalEnded = 0;
};

// One per process (Instance), shared by the main thread (the facade's setters)
// and the state checks' worker threads (the token functions). Thread-safe:
// every access to the values holds the token lock, through an Access. A
// renewal holds the lock for its whole network request, so renewals are
// serialised and waiting threads see the outcome.
//
// Lock order: a facade value's lock may be held while the token lock is
// taken, never the reverse.
class TokenStore {
 public:
  // Holds the token lock for its lifetime and gives access to the values.
  // Functions that must run under the lock take an Access&, so the lock is
  // held by construction.
  class Access {
   public:
    explicit Access(TokenStore& store) : lock_(store.mutex_), values_(store.values_) {}
    TokenValues& values() { return values_; }

   private:
    std::unique_lock<std::mutex> lock_;
    TokenValues& values_;
  };

  // The store starts with empty tokens and the built-in client credentials.
  TokenStore();
  TokenStore(const TokenStore&) = delete;
  TokenStore& operator=(const TokenStore&) = delete;

  // The process's store. It lives as long as the module that holds it; the
  // host unloads the plug-in only after every state check has ended.
  static TokenStore& Instance();

  Access Lock() { return Access(*this); }

  // Copies of the values, taken under the lock (for diagnostics).
  TokenValues Snapshot();

  // A new access token from outside the store (the facade's setter): a new
  // generation, the token no renewal's. Under the token lock.
  static void NoteNewAccessToken(TokenValues& values);
  // A new refresh token from outside the store: a new generation whose
  // refresh token is not known to be refused. Under the token lock.
  static void NoteNewRefreshToken(TokenValues& values);
  // Both, for tokens replaced as a pair.
  static void NoteNewTokens(TokenValues& values);

  // Whether a check that ended needing new tokens (a failed renewal, no
  // usable token, an unauthenticated answer) should ask the panel for them:
  // true once per generation, for the store's current generation only (a
  // late result of an older one asks nothing: newer tokens came since).
  // `checkGeneration` is the packet's tokenGeneration. Main thread.
  bool ClaimPanelRequest(uint64 checkGeneration);

  // The bound on a refresh request that receives nothing, in seconds (0: no
  // bound). Set on the main thread from the connector properties, read by
  // the worker threads that renew; lock-free so reading never waits on a
  // renewal.
  // The count of renewals that ended (made a request and got an outcome),
  // lock-free, so a check being gathered on the main thread notes it
  // without waiting for a renewal in progress. Only grows.
  uint64 EndedRenewals() const { return endedRenewals_.load(std::memory_order_acquire); }
  // Counts a renewal that ended; returns the new count. Under the token lock.
  uint64 NoteRenewalEnded(Access&) { return endedRenewals_.fetch_add(1, std::memory_order_acq_rel) + 1; }

  void SetRefreshStallSeconds(uint32 seconds) { stallSeconds_.store(seconds, std::memory_order_relaxed); }
  uint32 RefreshStallSeconds() const { return stallSeconds_.load(std::memory_order_relaxed); }

 private:
  std::mutex mutex_;
  TokenValues values_;
  std::atomic<uint32> stallSeconds_;
  std::atomic<uint64> endedRenewals_{0};
};
