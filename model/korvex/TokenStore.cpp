#include "korvex/TokenStore.h"

#include "korvex/KorvexDefaults.h"
#include "config/TransferSettings.h"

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

void TokenStore::NoteNewAccessToken(TokenValues& values) {
  ++values.generation;
  values.renewedAfterRejection = false;
}

void TokenStore::NoteNewRefreshToken(TokenValues& values) {
  ++values.generation;
  values.refreshRefused = false;
}

void TokenStore::NoteNewTokens(TokenValues& values) {
  NoteNewAccessToken(values);
  NoteNewRefreshToken(values);
}

bool TokenStore::ClaimPanelRequest(uint64 checkGeneration) {
  Access access(*this);
  TokenValues& values = access.values();
  constexpr uint64 kNone = ~uint64{0};
  if (checkGeneration != kNone && checkGeneration != values.generation) return false;
  if (values.panelAskedGeneration == values.generation) return false;
  values.panelAskedGeneration = values.generation;
  return true;
}
