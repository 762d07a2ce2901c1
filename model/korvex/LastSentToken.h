// The access token last sent to the Korvex panel.
#pragma once

#include <mutex>
#include <string>

// One per process (Instance); starts empty. Thread-safe: its own lock guards
// the one value (independent of the token lock and the facade values' locks).
class LastSentToken {
 public:
  static LastSentToken& Instance();

  std::string Get() const;
  void Set(const std::string& token);

 private:
  mutable std::mutex mutex_;
  std::string token_;
};
