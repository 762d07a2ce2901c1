#include "linkspanel/ScopedOptionAltKey.h"

#include <atomic>

#include "KeyStates.h"

namespace host {
namespace {

// Written by the main thread around a click; read by any thread.
std::atomic<bool> gOptionAltPressed{false};

}  // namespace

ScopedOptionAltKey::ScopedOptionAltKey(bool pressed) : earlier_(gOptionAltPressed.exchange(pressed)) {}

ScopedOptionAltKey::~ScopedOptionAltKey() { gOptionAltPressed.store(earlier_); }

}  // namespace host

bool16 IsOptionAltKeyPressed() { return host::gOptionAltPressed.load() ? kTrue : kFalse; }
