// Identifiers of the UI plug-in VarnelConnectorUI: the prefix plus a small offset.
#pragma once

#include "PMTypes.h"

inline constexpr uint32 kVarnelConnectorUIPrefix = 0x1A3200;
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
inline constexpr PMIID IID_IDROPURICMDDATA{kVarnelConnectorUIPrefix + 0x01};

// Bosses.
inline constexpr ClassID kDropURICmdBoss{kVarnelConnectorUIPrefix + 0x05};
