// Identifiers of the host's own interfaces, bosses, implementations and
// services. Numbers that plug-ins already rely on keep the values they are
// known by (the start-up service 263, the new-document signal 3595, the
// stream interface 321, ...). Everything the host names only for itself lives
// in the block from 0xF00000, which no plug-in prefix uses.
#pragma once

#include "PMTypes.h"

namespace host_ids {
inline constexpr uint32 kHostBlock = 0xF00000;
}

// Interfaces.
inline constexpr PMIID IID_IUNKNOWN{host_ids::kHostBlock + 0x01};
inline constexpr PMIID IID_IPMSTREAM{321};
inline constexpr PMIID IID_IBOOLDATA{4099};
inline constexpr PMIID IID_ISESSION{host_ids::kHostBlock + 0x02};
inline constexpr PMIID IID_IWORKSPACE{host_ids::kHostBlock + 0x03};
inline constexpr PMIID IID_ICOMMAND{host_ids::kHostBlock + 0x04};
inline constexpr PMIID IID_ISUBJECT{host_ids::kHostBlock + 0x05};
inline constexpr PMIID IID_IOBSERVER{host_ids::kHostBlock + 0x06};
inline constexpr PMIID IID_IK2SERVICEPROVIDER{host_ids::kHostBlock + 0x07};
inline constexpr PMIID IID_ISTARTUPSHUTDOWN{host_ids::kHostBlock + 0x08};
inline constexpr PMIID IID_IRESPONDER{host_ids::kHostBlock + 0x09};
inline constexpr PMIID IID_ISIGNALMGR{host_ids::kHostBlock + 0x0A};
inline constexpr PMIID IID_IDOCUMENTSIGNALDATA{host_ids::kHostBlock + 0x0B};
// The document interface of a document's root object. Documents written
// before it had this number name it kHostBlock + 0x0C (kOldDocumentIID).
inline constexpr PMIID IID_IDOCUMENT{0xE02};
inline constexpr PMIID IID_ICOMMANDSEQUENCE{host_ids::kHostBlock + 0x0D};
inline constexpr PMIID IID_ILINKRESOURCE{host_ids::kHostBlock + 0x0E};
inline constexpr PMIID IID_ILINK{0x8C3C};
inline constexpr PMIID IID_ILINKMANAGER{0x8C41};
inline constexpr PMIID IID_IPANELEVENTSERVICE{0x20D01};
inline constexpr PMIID IID_ISCRIPT{host_ids::kHostBlock + 0x20};
inline constexpr PMIID IID_ISCRIPTPROVIDER{host_ids::kHostBlock + 0x21};
inline constexpr PMIID IID_ISCRIPTERRORUTILS{0x770C};
inline constexpr PMIID IID_ILINKRESOURCEFACTORY{host_ids::kHostBlock + 0x0F};
inline constexpr PMIID IID_ILINKRESOURCEHANDLER{host_ids::kHostBlock + 0x10};
inline constexpr PMIID IID_ILINKRESOURCESTATEUPDATER{host_ids::kHostBlock + 0x11};
inline constexpr PMIID IID_ILINKUTILS{35927};
// Import and placing.
inline constexpr PMIID IID_IIMPORTPROVIDER{29453};
inline constexpr PMIID IID_IIMPORTPREFERENCE{580};
inline constexpr PMIID IID_IPMUNKNOWNDATA{4100};
inline constexpr PMIID IID_IPREFERENCEREGISTRY{288};
inline constexpr PMIID IID_IPLACEPREFS{29449};
inline constexpr PMIID IID_IPLACEGUN{29442};
// Layout.
inline constexpr PMIID IID_IHIERARCHY{0x2C04};
inline constexpr PMIID IID_ISPREADLIST{host_ids::kHostBlock + 0x40};
inline constexpr PMIID IID_IGEOMETRY{host_ids::kHostBlock + 0x41};
inline constexpr PMIID IID_IPAGEITEMLINK{host_ids::kHostBlock + 0x42};
// Asynchronous work.
inline constexpr PMIID IID_IASYNCWORKMANAGER{host_ids::kHostBlock + 0x60};
inline constexpr PMIID IID_IASYNCWORKPROCESSORFACTORY{host_ids::kHostBlock + 0x61};
inline constexpr PMIID IID_ILINKRESOURCESTATEUPDATECMDDATA{host_ids::kHostBlock + 0x62};

// Bosses.
inline constexpr ClassID kSessionBoss{host_ids::kHostBlock + 0x01};
inline constexpr ClassID kWorkspaceBoss{host_ids::kHostBlock + 0x02};
inline constexpr ClassID kSessionDataBoss{host_ids::kHostBlock + 0x03};
inline constexpr ClassID kDocBoss{host_ids::kHostBlock + 0x04};
inline constexpr ClassID kDocWorkspaceBoss{host_ids::kHostBlock + 0x05};
inline constexpr ClassID kUtilsBoss{host_ids::kHostBlock + 0x06};
inline constexpr ClassID kSignalMgrBoss{host_ids::kHostBlock + 0x07};
inline constexpr ClassID kCommandSequenceBoss{host_ids::kHostBlock + 0x08};
inline constexpr ClassID kLinkResourceBoss{host_ids::kHostBlock + 0x09};
inline constexpr ClassID kLinkBoss{host_ids::kHostBlock + 0x0A};
inline constexpr ClassID kLinkEditCmdBoss{host_ids::kHostBlock + 0x0B};
// A preference object of scripting (PrefsScriptProvider).
inline constexpr ClassID kPreferencesObjectScriptBoss{0x770A};
inline constexpr ClassID kSetImportPreferenceCmdBoss{627};
inline constexpr ClassID kSpreadBoss{host_ids::kHostBlock + 0x40};
inline constexpr ClassID kPageBoss{host_ids::kHostBlock + 0x41};
inline constexpr ClassID kGraphicPageItemBoss{host_ids::kHostBlock + 0x42};
inline constexpr ClassID kPlaceItemCmdBoss{host_ids::kHostBlock + 0x43};
// Writes what a state check found into a link resource.
inline constexpr ClassID kLinkResourceStateUpdateCmdBoss{35921};

// Implementations the host registers for its own bosses.
inline constexpr ImplementationID kSessionImpl{host_ids::kHostBlock + 0x01};
inline constexpr ImplementationID kWorkspaceImpl{host_ids::kHostBlock + 0x02};
inline constexpr ImplementationID kSubjectImpl{host_ids::kHostBlock + 0x03};
inline constexpr ImplementationID kDocumentImpl{host_ids::kHostBlock + 0x04};
inline constexpr ImplementationID kSignalMgrImpl{host_ids::kHostBlock + 0x05};
inline constexpr ImplementationID kDocumentSignalDataImpl{host_ids::kHostBlock + 0x06};
inline constexpr ImplementationID kBoolDataImpl{host_ids::kHostBlock + 0x07};
inline constexpr ImplementationID kCommandSequenceImpl{host_ids::kHostBlock + 0x08};
inline constexpr ImplementationID kLinkResourceImpl{host_ids::kHostBlock + 0x09};
inline constexpr ImplementationID kLinkImpl{host_ids::kHostBlock + 0x0A};
inline constexpr ImplementationID kLinkManagerImpl{host_ids::kHostBlock + 0x0B};
inline constexpr ImplementationID kPanelEventServiceImpl{host_ids::kHostBlock + 0x0C};
inline constexpr ImplementationID kLinkUtilsImpl{host_ids::kHostBlock + 0x0D};
inline constexpr ImplementationID kLinkEditCmdImpl{host_ids::kHostBlock + 0x0E};
inline constexpr ImplementationID kScriptImpl{host_ids::kHostBlock + 0x20};
inline constexpr ImplementationID kScriptErrorUtilsImpl{host_ids::kHostBlock + 0x21};
inline constexpr ImplementationID kHierarchyImpl{host_ids::kHostBlock + 0x40};
inline constexpr ImplementationID kSpreadListImpl{host_ids::kHostBlock + 0x41};
inline constexpr ImplementationID kGeometryImpl{host_ids::kHostBlock + 0x42};
inline constexpr ImplementationID kPageItemLinkImpl{host_ids::kHostBlock + 0x43};
inline constexpr ImplementationID kPlaceGunImpl{host_ids::kHostBlock + 0x44};
inline constexpr ImplementationID kImportPreferenceImpl{host_ids::kHostBlock + 0x45};
inline constexpr ImplementationID kSetImportPreferenceCmdImpl{host_ids::kHostBlock + 0x46};
inline constexpr ImplementationID kPMUnknownDataImpl{host_ids::kHostBlock + 0x47};
inline constexpr ImplementationID kPreferenceRegistryImpl{host_ids::kHostBlock + 0x48};
inline constexpr ImplementationID kPlacePrefsImpl{host_ids::kHostBlock + 0x49};
// The selection utilities (ISelectionUtils), which hand out the import provider.
inline constexpr ImplementationID kSelectionUtilsImpl{host_ids::kHostBlock + 0x4A};
inline constexpr ImplementationID kImportProviderImpl{host_ids::kHostBlock + 0x4B};
inline constexpr ImplementationID kPlaceItemCmdImpl{host_ids::kHostBlock + 0x4C};

// Objects that a registry hands out by ID.
// The session's place preferences, from its IPreferenceRegistry.
inline constexpr PMIID kPlacePrefsObjectID{29443};
inline constexpr ImplementationID kAsyncWorkManagerImpl{host_ids::kHostBlock + 0x60};
inline constexpr ImplementationID kLinkResourceStateUpdateCmdImpl{host_ids::kHostBlock + 0x61};
inline constexpr ImplementationID kLinkResourceStateUpdateCmdDataImpl{host_ids::kHostBlock + 0x62};

// Services and signals.
inline constexpr ServiceID kStartupShutdownService{263};
inline constexpr ServiceID kNewDocSignalResponderService{3595};
inline constexpr ServiceID kOpenDocSignalResponderService{host_ids::kHostBlock + 0x01};
inline constexpr ServiceID kCloseDocSignalResponderService{host_ids::kHostBlock + 0x02};
inline constexpr ServiceID kLinkResourceService{35890};
// Providers of processor factories for the asynchronous work manager.
inline constexpr ServiceID kAsyncWorkProcessorFactoryService{284};

// The Links panel and the signals around link commands. Host-block numbers of
// this facility start at offset 0x400, apart from the other facilities'.
inline constexpr PMIID IID_ILINKCOMMANDSIGNALDATA{0x8C26};
inline constexpr PMIID IID_ILINKINFOPROVIDER{host_ids::kHostBlock + 0x400};
inline constexpr ImplementationID kLinkCommandSignalDataImpl{host_ids::kHostBlock + 0x400};
// Sent before and after the host processes a link command (Command::SetLinkCommand).
inline constexpr ServiceID kBeforeLinkCommandSignalService{0x8C22};
inline constexpr ServiceID kAfterLinkCommandSignalService{0x8C23};
// Bosses that contribute a column to the Links panel (ILinkInfoProvider).
inline constexpr ServiceID kLinkInfoService{host_ids::kHostBlock + 0x400};
// The Links panel's preferences (on the session workspace): which columns
// exist and which the panel and its link information area show.
inline constexpr PMIID IID_ILINKSPANELPREFS{0x20601};
inline constexpr ImplementationID kLinksPanelPrefsImpl{host_ids::kHostBlock + 0x401};
// The host's own columns of the Links panel.
inline constexpr ClassID kLinkInfoNameProviderBoss{host_ids::kHostBlock + 0x401};
inline constexpr ClassID kLinkInfoStatusProviderBoss{host_ids::kHostBlock + 0x402};
inline constexpr ClassID kLinkInfoPageProviderBoss{host_ids::kHostBlock + 0x403};
inline constexpr ClassID kLinkInfoSizeProviderBoss{host_ids::kHostBlock + 0x404};
inline constexpr ImplementationID kLinkInfoNameProviderImpl{host_ids::kHostBlock + 0x402};
inline constexpr ImplementationID kLinkInfoStatusProviderImpl{host_ids::kHostBlock + 0x403};
inline constexpr ImplementationID kLinkInfoPageProviderImpl{host_ids::kHostBlock + 0x404};
inline constexpr ImplementationID kLinkInfoSizeProviderImpl{host_ids::kHostBlock + 0x405};
