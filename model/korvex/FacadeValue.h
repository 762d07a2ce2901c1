// One value of the Korvex facade, kept as a wide copy and a UTF-8 copy.
#pragma once

#include <mutex>
#include <string>

#include "WideString.h"

// Thread-safe: one lock guards both copies, so a reader never sees one copy
// changed without the other. Set runs a caller's step while still holding the
// lock (the facade pushes token values into the token store there, which
// fixes the lock order: value lock, then token lock).
class FacadeValue {
 public:
  FacadeValue() = default;
  FacadeValue(const FacadeValue&) = delete;
  FacadeValue& operator=(const FacadeValue&) = delete;

  // Stores `value` and its UTF-8 form, then calls `underLock(utf8)` with the
  // value's lock held.
  template <class Step>
  void Set(const WideString& value, Step&& underLock) {
    std::lock_guard<std::mutex> lock(mutex_);
    wide_ = value;
    utf8_ = ToUTF8Text(value);
    underLock(utf8_);
  }

  void Get(WideString& value) const {
    std::lock_guard<std::mutex> lock(mutex_);
    value = wide_;
  }
  void Get(std::string& value) const {
    std::lock_guard<std::mutex> lock(mutex_);
    value = utf8_;
  }
  std::string UTF8() const {
    std::string value;
    Get(value);
    return value;
  }

 private:
  static std::string ToUTF8Text(const WideString& value);

  mutable std::mutex mutex_;
  WideString wide_;
  std::string utf8_;
};
