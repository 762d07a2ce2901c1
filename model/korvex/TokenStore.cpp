/*
 * Creates the shared store on the first Instance call, which C++ runs once even when threads race,
 * and copies values out under the lock.
 */
#include "korvex/TokenStore.h"

#include "korvex/KorvexDefaults.h"
#include "links/TransferSettings.h"

TokenStore::TokenStore() : stallSeconds_(kDefaultStallTimeout) {
  values_.clientID = kDefaultKorvexClientID;
  values_.clientSecret = kDefaultKorvexClientSecret;
}

TokenStore& TokenStore::Instance() {
  static TokenStore store;
  return store;
}

TokenValues TokenStore::Snapshot() {
  Access access(*this);
  return access.values();
}
