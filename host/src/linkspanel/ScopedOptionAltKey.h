// The modifier keys of the user action being handled, set by the panel that handles it.
#pragma once

namespace host {

// Holds the Option/Alt key state for the lifetime of the object (one click),
// then restores the earlier state. Main thread.
class ScopedOptionAltKey {
 public:
  explicit ScopedOptionAltKey(bool pressed);
  ~ScopedOptionAltKey();
  ScopedOptionAltKey(const ScopedOptionAltKey&) = delete;
  ScopedOptionAltKey& operator=(const ScopedOptionAltKey&) = delete;

 private:
  bool earlier_;
};

}  // namespace host
