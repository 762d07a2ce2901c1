// Identifiers of the fake link-resource provider plug-in.
#pragma once

#include "PMTypes.h"

inline constexpr uint32 kFakeLinkProviderPrefix = 0x7E2000;
inline constexpr uint32 kFakeLinkServiceImpl = kFakeLinkProviderPrefix + 1;
inline constexpr uint32 kFakeLinkFactoryImpl = kFakeLinkProviderPrefix + 2;
inline constexpr uint32 kFakeLinkHandlerImpl = kFakeLinkProviderPrefix + 3;
inline constexpr uint32 kFakeStateUpdaterImpl = kFakeLinkProviderPrefix + 4;
// One boss class for both the handler and the state updater. Its number equals
// kFakeLinkFactoryImpl, but it is a ClassID and not an implementation ID.
inline constexpr ClassID kFakeLinkResourceBoss{kFakeLinkProviderPrefix + 2};
