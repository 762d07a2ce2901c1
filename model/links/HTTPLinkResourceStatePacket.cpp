/*
 * Holds the values found for a link resource and notes which of them changed. Each setter passes
 * its field and its own Change value to Update, which stores and raises only on a real difference.
 * The setters return that answer, and HasAnyChange gives it for the packet as a whole.
 */
#include "links/HTTPLinkResourceStatePacket.h"

#include <algorithm>

template <class Value>
bool HTTPLinkResourceStatePacket::Update(Value& field, const Value& value, Change which) {
  // An equal value leaves the field and its mark alone: with a size of 10, SetSize(10) returns
  // false, while SetSize(12) stores 12, raises kSize and returns true.
  if (field == value) return false;
  field = value;
  Raise(which);
  return true;
}

bool HTTPLinkResourceStatePacket::SetAccessToken(const std::string& token) {
  return Update(accessToken_, token, Change::kAccessToken);
}

bool HTTPLinkResourceStatePacket::SetRefreshToken(const std::string& token) {
  return Update(refreshToken_, token, Change::kRefreshToken);
}

bool HTTPLinkResourceStatePacket::SetResourceURI(const URI& uri) {
  return Update(resourceURI_, uri, Change::kResourceURI);
}

bool HTTPLinkResourceStatePacket::SetHighURL(const std::string& url) {
  return Update(highURL_, url, Change::kHighURL);
}

bool HTTPLinkResourceStatePacket::SetLowURL(const std::string& url) {
  return Update(lowURL_, url, Change::kLowURL);
}

bool HTTPLinkResourceStatePacket::SetName(const WideString& name) { return Update(name_, name, Change::kName); }

bool HTTPLinkResourceStatePacket::SetState(int32 state) { return Update(state_, state, Change::kState); }

bool HTTPLinkResourceStatePacket::SetUnauthenticated(bool unauthenticated) {
  return Update(unauthenticated_, unauthenticated, Change::kUnauthenticated);
}

bool HTTPLinkResourceStatePacket::SetUnauthorized(bool unauthorized) {
  return Update(unauthorized_, unauthorized, Change::kUnauthorized);
}

bool HTTPLinkResourceStatePacket::SetStamp(const WideString& stamp) { return Update(stamp_, stamp, Change::kStamp); }

bool HTTPLinkResourceStatePacket::SetModificationTime(IDTime time) {
  return Update(modificationTime_, time, Change::kModificationTime);
}

bool HTTPLinkResourceStatePacket::SetSize(uint64 size) { return Update(size_, size, Change::kSize); }

// Marks record that a setter changed something, not a net difference: a state going from 1 to 2
// and back to 1 still counts as changed.
bool HTTPLinkResourceStatePacket::HasAnyChange() const {
  return std::any_of(changes_.begin(), changes_.end(), [](bool changed) { return changed; });
}
