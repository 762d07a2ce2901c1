// Identifiers of the model plug-in VarnelConnector. Every value is the
// plug-in prefix plus a small offset. Implementation, interface and class IDs
// are separate number spaces, so one number may name one of each.
#pragma once

#include "PMTypes.h"

inline constexpr uint32 kVarnelConnectorPrefix = 0x164D00;
inline constexpr const char* kVarnelConnectorPluginName = "VarnelConnector";
// The folder of the connector's files (properties file, cache) in the local
// application-data folder or in the configured cache folder.
inline constexpr const char* kVarnelConnectorFolderName = "VarnelConnector";

// Implementations.
inline constexpr uint32 kVarnelConnectorStartupShutdownProviderImpl = kVarnelConnectorPrefix + 0x00;
inline constexpr uint32 kVarnelConnectorStartupShutdownImpl = kVarnelConnectorPrefix + 0x01;
inline constexpr uint32 kVarnelConnectorScriptProviderImpl = kVarnelConnectorPrefix + 0x03;
inline constexpr uint32 kVarnelConnectorPlaceScriptProviderImpl = kVarnelConnectorPrefix + 0x04;
inline constexpr uint32 kHTTPLinkResourceServiceImpl = kVarnelConnectorPrefix + 0x05;
inline constexpr uint32 kHTTPLinkResourceFactoryImpl = kVarnelConnectorPrefix + 0x06;
inline constexpr uint32 kHTTPLinkResourceHandlerImpl = kVarnelConnectorPrefix + 0x07;
inline constexpr uint32 kHTTPLinkResourceStateUpdaterImpl = kVarnelConnectorPrefix + 0x08;
inline constexpr uint32 kLinkResourceInfoImpl = kVarnelConnectorPrefix + 0x09;
inline constexpr uint32 kHTTPAsyncWorkProcessorFactoryServiceImpl = kVarnelConnectorPrefix + 0x0C;
inline constexpr uint32 kHTTPLinkResourceStateProcessorFactoryImpl = kVarnelConnectorPrefix + 0x0D;
inline constexpr uint32 kProxyFileReadStreamLazyImpl = kVarnelConnectorPrefix + 0x0F;
inline constexpr uint32 kLinkAutoUpdateCmdImpl = kVarnelConnectorPrefix + 0x10;
inline constexpr uint32 kLinkAutoUpdateResponderImpl = kVarnelConnectorPrefix + 0x11;
inline constexpr uint32 kLinkInfoKorvexProviderImpl = kVarnelConnectorPrefix + 0x13;
inline constexpr uint32 kVarnelConnectorUtilsImpl = kVarnelConnectorPrefix + 0x14;
inline constexpr uint32 kVarnelConnectorFacadeImpl = kVarnelConnectorPrefix + 0x15;
inline constexpr uint32 kKorvexFacadeImpl = kVarnelConnectorPrefix + 0x16;
inline constexpr uint32 kSwitchLinkToHighResCmdImpl = kVarnelConnectorPrefix + 0x1A;
inline constexpr uint32 kSwitchLinkToLowResCmdImpl = kVarnelConnectorPrefix + 0x1B;
inline constexpr uint32 kKorvexLinkResourceCacheImpl = kVarnelConnectorPrefix + 0x1C;
inline constexpr uint32 kDropURILinkStatusImpl = kVarnelConnectorPrefix + 0x1D;
inline constexpr uint32 kVCPropertiesImpl = kVarnelConnectorPrefix + 0x1E;
inline constexpr uint32 kWStringDataPersistImpl = kVarnelConnectorPrefix + 0x1F;
inline constexpr uint32 kHTTPLogPrefsImpl = kVarnelConnectorPrefix + 0x22;
inline constexpr uint32 kHTTPLogPrefsCmdImpl = kVarnelConnectorPrefix + 0x23;
inline constexpr uint32 kHTTPLinkPrefsImpl = kVarnelConnectorPrefix + 0x24;
inline constexpr uint32 kHTTPLinkPrefsCmdImpl = kVarnelConnectorPrefix + 0x25;
inline constexpr uint32 kHTTPLinkPrefsNewDocResponderImpl = kVarnelConnectorPrefix + 0x26;
inline constexpr uint32 kVarnelConnectorPrefsScriptProviderImpl = kVarnelConnectorPrefix + 0x27;

// Interfaces.
inline constexpr PMIID IID_IVARNELCONNECTORFACADE{kVarnelConnectorPrefix + 0x01};
inline constexpr PMIID IID_IKORVEXFACADE{kVarnelConnectorPrefix + 0x02};
inline constexpr PMIID IID_ILINKRESOURCEINFO{kVarnelConnectorPrefix + 0x03};
inline constexpr PMIID IID_IHTTPLINKRESOURCECACHE{kVarnelConnectorPrefix + 0x04};
inline constexpr PMIID IID_IDROPURILINKSTATUS{kVarnelConnectorPrefix + 0x05};
inline constexpr PMIID IID_IVCPROPERTIES{kVarnelConnectorPrefix + 0x06};
inline constexpr PMIID IID_IVARNELCONNECTORUTILS{kVarnelConnectorPrefix + 0x07};
inline constexpr PMIID IID_IHTTPLOGPREFS{kVarnelConnectorPrefix + 0x0B};
inline constexpr PMIID IID_IHTTPLINKPREFS{kVarnelConnectorPrefix + 0x0C};
// The six persistent wide strings of the service client, on the session data object.
inline constexpr PMIID IID_IWSTRINGDATAPERSIST_0E{kVarnelConnectorPrefix + 0x0E};
inline constexpr PMIID IID_IWSTRINGDATAPERSIST_0F{kVarnelConnectorPrefix + 0x0F};
inline constexpr PMIID IID_IWSTRINGDATAPERSIST_10{kVarnelConnectorPrefix + 0x10};
inline constexpr PMIID IID_IWSTRINGDATAPERSIST_11{kVarnelConnectorPrefix + 0x11};
inline constexpr PMIID IID_IWSTRINGDATAPERSIST_13{kVarnelConnectorPrefix + 0x13};
inline constexpr PMIID IID_IWSTRINGDATAPERSIST_14{kVarnelConnectorPrefix + 0x14};

// Bosses the code creates by number.
inline constexpr ClassID kHTTPLinkResourceBoss{kVarnelConnectorPrefix + 0x04};
inline constexpr ClassID kHTTPAsyncWorkProcessorFactoryBoss{kVarnelConnectorPrefix + 0x06};
inline constexpr ClassID kProxyFileReadStreamLazyBoss{kVarnelConnectorPrefix + 0x08};
inline constexpr ClassID kLinkAutoUpdateCmdBoss{kVarnelConnectorPrefix + 0x09};
inline constexpr ClassID kSwitchLinkToHighResCmdBoss{kVarnelConnectorPrefix + 0x10};
inline constexpr ClassID kSwitchLinkToLowResCmdBoss{kVarnelConnectorPrefix + 0x11};
inline constexpr ClassID kHTTPLinkPrefsCmdBoss{kVarnelConnectorPrefix + 0x12};
inline constexpr ClassID kHTTPLogPrefsCmdBoss{kVarnelConnectorPrefix + 0x15};
// The Links-panel column provider and the auto-update responder (found by
// their service and signals, not created by number).
inline constexpr ClassID kLinkInfoKorvexProviderBoss{kVarnelConnectorPrefix + 0x13};
inline constexpr ClassID kLinkAutoUpdateResponderBoss{kVarnelConnectorPrefix + 0x2A};
// The new-document responder that copies the link preference (found by its signal, not created by number).
inline constexpr ClassID kHTTPLinkPrefsNewDocResponderBoss{kVarnelConnectorPrefix + 0x26};
// The script providers' bosses (their scripting is in the resources).
inline constexpr ClassID kVarnelConnectorScriptProviderBoss{kVarnelConnectorPrefix + 0x03};
inline constexpr ClassID kVarnelConnectorPrefsScriptProviderBoss{kVarnelConnectorPrefix + 0x27};
inline constexpr ClassID kVarnelConnectorPlaceScriptProviderBoss{kVarnelConnectorPrefix + 0x28};
// The start-up/shutdown service's boss (no code creates it by number; the host finds it by service).
inline constexpr ClassID kVarnelConnectorStartupShutdownBoss{kVarnelConnectorPrefix + 0x00};

// Diagnostics of the Korvex service client for the headless host's doctor
// command (an addition of this build, outside the plug-ins' published IDs).
inline constexpr uint32 kKorvexDiagnosticsImpl = kVarnelConnectorPrefix + 0x40;
inline constexpr PMIID IID_IKORVEXDIAGNOSTICS{kVarnelConnectorPrefix + 0x40};

// Resolution switching (additions of this build, outside the plug-ins'
// published IDs): the resolution a switch left on a link resource, kept with
// the document so that undo and redo restore it, and what a switch command
// did, on the command.
inline constexpr uint32 kResolutionRecordImpl = kVarnelConnectorPrefix + 0x48;
inline constexpr uint32 kResolutionSwitchReportImpl = kVarnelConnectorPrefix + 0x49;
inline constexpr PMIID IID_IRESOLUTIONRECORD{kVarnelConnectorPrefix + 0x48};
inline constexpr PMIID IID_IRESOLUTIONSWITCHREPORT{kVarnelConnectorPrefix + 0x49};
