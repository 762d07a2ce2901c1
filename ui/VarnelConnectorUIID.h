// Identifiers of the UI plug-in VarnelConnectorUI: the prefix plus a small offset.
#pragma once

#include "PMTypes.h"

// Each numeric identifier below is this prefix plus an offset, so kDropURICmdBoss is 0x1A3205, and
// changing the prefix moves all of them at once. The constants are inline, so the header can be
// included in several source files and still define each one once.
inline constexpr uint32 kVarnelConnectorUIPrefix = 0x1A3200;
// Passed with the prefix to the plug-in base when the entry object is constructed.
inline constexpr const char* kVarnelConnectorUIPluginName = "VarnelConnectorUI";

// Implementations.
inline constexpr uint32 kVarnelConnectorUIActionComponentImpl = kVarnelConnectorUIPrefix + 0x00;
inline constexpr uint32 kVarnelConnectorUICustomFlavorHelperImpl = kVarnelConnectorUIPrefix + 0x01;
inline constexpr uint32 kVarnelConnectorUIDEHandlerImpl = kVarnelConnectorUIPrefix + 0x02;
inline constexpr uint32 kVarnelConnectorUIStartupShutdownImpl = kVarnelConnectorUIPrefix + 0x03;
inline constexpr uint32 kVCMInitedImpl = kVarnelConnectorUIPrefix + 0x04;
inline constexpr uint32 kDropURICmdImpl = kVarnelConnectorUIPrefix + 0x05;
inline constexpr uint32 kDropURICmdDataImpl = kVarnelConnectorUIPrefix + 0x06;

// Interfaces.
inline constexpr PMIID IID_IVCMINITED{kVarnelConnectorUIPrefix + 0x00};
// The same number as the custom flavor helper's class, 0x1A3201; interfaces and classes have
// separate types, so the two are not mixed up.
inline constexpr PMIID IID_IDROPURICMDDATA{kVarnelConnectorUIPrefix + 0x01};

// Bosses.
inline constexpr ClassID kVarnelConnectorUIActionComponentBoss{kVarnelConnectorUIPrefix + 0x00};
inline constexpr ClassID kVarnelConnectorUICustomFlavorHelperBoss{kVarnelConnectorUIPrefix + 0x01};
inline constexpr ClassID kVarnelConnectorUIDEHandlerBoss{kVarnelConnectorUIPrefix + 0x02};
inline constexpr ClassID kVarnelConnectorUIStartupShutdownBoss{kVarnelConnectorUIPrefix + 0x03};
// Same offset as kDropURICmdImpl; 0x04 belongs to an implementation that has no boss in this list.
inline constexpr ClassID kDropURICmdBoss{kVarnelConnectorUIPrefix + 0x05};

// Menu actions (a number space of their own).
inline constexpr ActionID kAboutActionID{kVarnelConnectorUIPrefix + 0x00};
inline constexpr ActionID kOpenConnectorAddressActionID{kVarnelConnectorUIPrefix + 0x01};
inline constexpr ActionID kClearCacheActionID{kVarnelConnectorUIPrefix + 0x02};
inline constexpr ActionID kTrimCacheActionID{kVarnelConnectorUIPrefix + 0x03};
// The offsets are not consecutive: 0x04 and 0x05 name no action here, so this one is 0x1A3206.
inline constexpr ActionID kOpenAssetPageActionID{kVarnelConnectorUIPrefix + 0x06};
inline constexpr ActionID kUpdateTargetedLinksActionID{kVarnelConnectorUIPrefix + 0x07};
inline constexpr ActionID kUpdateAllLinksActionID{kVarnelConnectorUIPrefix + 0x08};
// 0x1A3209 and 0x1A320A are kept free: no action, no state.
inline constexpr ActionID kHTTPLoggingActionID{kVarnelConnectorUIPrefix + 0x0B};
inline constexpr ActionID kAuthRefreshLoggingActionID{kVarnelConnectorUIPrefix + 0x0D};
inline constexpr ActionID kDeleteLogFilesActionID{kVarnelConnectorUIPrefix + 0x0E};
