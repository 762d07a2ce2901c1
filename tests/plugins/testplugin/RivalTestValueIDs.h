// Identifiers of the rival test plug-in, in a prefix of its own.
#pragma once

#include "PMTypes.h"

inline constexpr uint32 kRivalPrefix = 0x7E2000;
inline constexpr uint32 kRivalTestValueImpl = kRivalPrefix + 0x01;
inline constexpr int32 kRivalInitialValue = 7;
