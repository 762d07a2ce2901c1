// Identifiers of the test link-resource provider.
#pragma once

#include "PMTypes.h"

inline constexpr uint32 kTestLinkFactoryPrefix = 0x7E2000;
// Has the same number as kTestLinkFactoryImpl below, but as a ClassID, not as a uint32
// implementation ID.
inline constexpr ClassID kTestLinkHandlerBoss{0x7E2002};
inline constexpr uint32 kTestLinkServiceImpl = 0x7E2001;
inline constexpr uint32 kTestLinkFactoryImpl = 0x7E2002;
inline constexpr uint32 kTestLinkHandlerImpl = 0x7E2003;
