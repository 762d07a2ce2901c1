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
inline constexpr uint32 kTestPlaceLinkCmdImpl = kTestPrefix + 0x07;
inline constexpr uint32 kTestDeleteLinksCmdImpl = kTestPrefix + 0x08;
inline constexpr uint32 kTestRelinkCmdImpl = kTestPrefix + 0x09;
inline constexpr uint32 kTestLinkCommandResponderImpl = kTestPrefix + 0x0A;

inline constexpr ClassID kTestValueBoss{kTestPrefix + 0x01};
inline constexpr ClassID kTestSetValueCmdBoss{kTestPrefix + 0x02};
// On the database of its item list: a link resource for
// "https://dam.example.test/v4/media/N/asset.tif"
// with the stamp "stamp N" and one link to it, N the command's ITestValue;
// it fails after creating them when N is kTestFailingValue.
inline constexpr ClassID kTestPlaceLinkCmdBoss{kTestPrefix + 0x06};
// Deletes the links of its item list through the link manager.
inline constexpr ClassID kTestDeleteLinksCmdBoss{kTestPrefix + 0x07};
// A link command (announced by the link-command signals) on the links of its
// item list: sets each one's automatic update to 0, then deletes the N-th
// (1-based) when its ITestValue is N >= 1; fails after its changes when it
// is kTestFailingValue.
inline constexpr ClassID kTestRelinkCmdBoss{kTestPrefix + 0x08};

// TestRelinkCmd's value that makes it process a second one, with an empty
// item list of the session data, inside itself.
inline constexpr int32 kTestRelinkWithInnerCommand = 1000;

// The command fails (sets the global error after changing the value) when asked to store this.
inline constexpr int32 kTestFailingValue = -1;
