// Identifiers of the test plug-in, in a prefix no product plug-in uses.
#pragma once

#include "PMTypes.h"

inline constexpr uint32 kTestPrefix = 0x7E0000;

inline constexpr PMIID IID_ITESTVALUE{kTestPrefix + 0x01};

inline constexpr uint32 kTestValueImpl = kTestPrefix + 0x01;
inline constexpr uint32 kTestSetValueCmdImpl = kTestPrefix + 0x02;
inline constexpr uint32 kTestStartupProviderImpl = kTestPrefix + 0x03;
inline constexpr uint32 kTestFirstStartupImpl = kTestPrefix + 0x04;
inline constexpr uint32 kTestSecondStartupImpl = kTestPrefix + 0x05;
inline constexpr uint32 kTestNewDocResponderImpl = kTestPrefix + 0x06;

inline constexpr ClassID kTestValueBoss{kTestPrefix + 0x01};
inline constexpr ClassID kTestSetValueCmdBoss{kTestPrefix + 0x02};

// The command fails (sets the global error after changing the value) when asked to store this.
inline constexpr int32 kTestFailingValue = -1;
