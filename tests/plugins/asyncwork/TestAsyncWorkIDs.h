// Identifiers of the asynchronous-work test plug-in, in a prefix no product
// plug-in uses.
#pragma once

#include "PMTypes.h"

inline constexpr uint32 kTestWorkPrefix = 0x7D0000;

inline constexpr uint32 kTestWorkFactoryServiceImpl = kTestWorkPrefix + 0x01;
inline constexpr uint32 kTestConcurrentFactoryImpl = kTestWorkPrefix + 0x02;
inline constexpr uint32 kTestSerialFactoryImpl = kTestWorkPrefix + 0x03;
inline constexpr uint32 kTestMainThreadFactoryImpl = kTestWorkPrefix + 0x04;
inline constexpr uint32 kTestNoProcessorFactoryImpl = kTestWorkPrefix + 0x05;
inline constexpr uint32 kTestWorkShutdownProviderImpl = kTestWorkPrefix + 0x06;
inline constexpr uint32 kTestWorkShutdownServiceImpl = kTestWorkPrefix + 0x07;

// Processors on worker threads, several at once: as many as the machine's
// processors less one, at least one (the product's rule).
inline constexpr ClassID kTestConcurrentFactoryBoss{kTestWorkPrefix + 0x01};
// One processor at a time.
inline constexpr ClassID kTestSerialFactoryBoss{kTestWorkPrefix + 0x02};
// Asks for processing on the main thread, which the host does not offer.
inline constexpr ClassID kTestMainThreadFactoryBoss{kTestWorkPrefix + 0x03};
// Makes no processor.
inline constexpr ClassID kTestNoProcessorFactoryBoss{kTestWorkPrefix + 0x04};
// Carries a factory but does not provide the processor-factory service.
inline constexpr ClassID kTestUnannouncedFactoryBoss{kTestWorkPrefix + 0x05};
