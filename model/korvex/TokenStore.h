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

  // The bound on a refresh request that receives nothing, in seconds (0: no
  // bound). Set on the main thread from the connector properties, read by
  // the worker threads that renew; lock-free so reading never waits on a
  // renewal.
  void SetRefreshStallSeconds(uint32 seconds) { stallSeconds_.store(seconds, std::memory_order_relaxed); }
  uint32 RefreshStallSeconds() const { return stallSeconds_.load(std::memory_order_relaxed); }

 private:
  std::mutex mutex_;
  TokenValues values_;
  std::atomic<uint32> stallSeconds_;
};
