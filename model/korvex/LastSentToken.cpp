/*
 * Get copies the token while holding the lock, so a later Set cannot change the caller's string.
 */
#include "korvex/LastSentToken.h"

LastSentToken& LastSentToken::Instance() {
  static LastSentToken token;
  return token;
}

std::string LastSentToken::Get() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return token_;
}

void LastSentToken::Set(const std::string& token) {
  std::lock_guard<std::mutex> lock(mutex_);
  token_ = token;
}
