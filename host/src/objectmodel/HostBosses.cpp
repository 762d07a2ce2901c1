/*
 * Declares as data which implementations make up each of the host's bosses, and hands out the
 * registrations that can create them. Nothing is created here: a definition becomes an object when
 * Boss is constructed from it together with one registration per interface entry. The two
 * functions thus belong together, the definitions naming implementations by ID and the
 * registrations supplying their create and destroy functions. An ID used in the table needs a
 * registration, because Boss calls create through the pointer without testing it for null.
 */
#include "objectmodel/HostBosses.h"

#include "ActionIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "LayoutIDs.h"

namespace host {

// Passes on the head pointer that the registration code keeps; nothing is copied.
const ImplementationRegistration* HostRegistrations() { return vchost_local::RegistrationHead(); }

// Each call builds a new vector, so a caller can append interfaces to its copy without changing
// what the next call returns. The order inside a definition counts: Boss makes its slots in this
// order, destroys them in reverse, and answers a query with the first slot of the IID. For
// kPageBoss that means hierarchy, geometry, subject on creation and subject, geometry, hierarchy
// on destruction.
std::vector<BossDefinition> HostBossDefinitions() {
  // Entries that several bosses share. What is shared is the pair of IDs, not an object: every
  // boss that lists one gets its own instance. A change here reaches all those bosses at once;
  // another workspace implementation, for example, would serve both kWorkspaceBoss and
  // kDocWorkspaceBoss.
  const InterfaceEntry subject{IID_ISUBJECT, kSubjectImpl};
  const InterfaceEntry workspace{IID_IWORKSPACE, kWorkspaceImpl};
  const InterfaceEntry hierarchy{IID_IHIERARCHY, kHierarchyImpl};
  const InterfaceEntry geometry{IID_IGEOMETRY, kGeometryImpl};
  const InterfaceEntry script{IID_ISCRIPT, kScriptImpl};
  // The braces fill BossDefinition by position: ID, name, owner, interfaces, services. A field
  // added in the middle of that struct would shift the values after it.
  return {
      {kSessionBoss, "kSessionBoss", "host", {{IID_ISESSION, kSessionImpl},
        subject,
        {IID_IPANELEVENTSERVICE, kPanelEventServiceImpl},
        {IID_IPREFERENCEREGISTRY, kPreferenceRegistryImpl},
        {IID_IASYNCWORKMANAGER, kAsyncWorkManagerImpl},
        script,
        {IID_IACTIONMANAGER, kActionManagerImpl},
        {IID_IACTIVECONTEXT, kActiveContextImpl},
        {IID_IDRAGDROPCONTROLLER, kDragDropControllerImpl}},
       {}},
      {kWorkspaceBoss,
       "kWorkspaceBoss",
       "host",
       {workspace, subject, {IID_IPLACEPREFS, kPlacePrefsImpl}, {IID_ILINKSPANELPREFS, kLinksPanelPrefsImpl}},
       {}},
      {kSessionDataBoss, "kSessionDataBoss", "host", {subject}, {}},
      {kDocBoss,
       "kDocBoss",
       "host",
       {{IID_IDOCUMENT, kDocumentImpl},
        subject,
        {IID_ILINKMANAGER, kLinkManagerImpl},
        {IID_ISPREADLIST, kSpreadListImpl},
        {IID_IPLACEGUN, kPlaceGunImpl},
        script},
       {}},
      {kDocWorkspaceBoss, "kDocWorkspaceBoss", "host", {workspace, subject, {IID_IIMPORTPREFERENCE, kImportPreferenceImpl}}, {}},
      {kUtilsBoss,
       "kUtilsBoss",
       "host",
       {{IID_ILINKUTILS, kLinkUtilsImpl},
        {IID_ISELECTIONUTILS, kSelectionUtilsImpl},
        {IID_IIMPORTPROVIDER, kImportProviderImpl},
        {IID_ISCRIPTERRORUTILS, kScriptErrorUtilsImpl},
        {IID_ILINKSUIUTILS, kLinksUIUtilsImpl},
        {IID_INUMBERUTILS, kNumberUtilsImpl}},
       {}},
      {kSpreadBoss, "kSpreadBoss", "host", {hierarchy, subject}, {}},
      {kPageBoss, "kPageBoss", "host", {hierarchy, geometry, subject}, {}},
      {kGraphicPageItemBoss,
       "kGraphicPageItemBoss",
       "host",
       {hierarchy, geometry, {IID_IPAGEITEMLINK, kPageItemLinkImpl}, subject},
       {}},
      {kSetImportPreferenceCmdBoss,
       "kSetImportPreferenceCmdBoss",
       "host",
       {{IID_ICOMMAND, kSetImportPreferenceCmdImpl}, {IID_IPMUNKNOWNDATA, kPMUnknownDataImpl}, {IID_IBOOLDATA, kBoolDataImpl}},
       {}},
      {kPlaceItemCmdBoss, "kPlaceItemCmdBoss", "host", {{IID_ICOMMAND, kPlaceItemCmdImpl}}, {}},
      {kSignalMgrBoss,
       "kSignalMgrBoss",
       "host",
       {{IID_ISIGNALMGR, kSignalMgrImpl},
        {IID_IDOCUMENTSIGNALDATA, kDocumentSignalDataImpl},
        {IID_ILINKCOMMANDSIGNALDATA, kLinkCommandSignalDataImpl}},
       {}},
      {kLinkResourceBoss, "kLinkResourceBoss", "host", {{IID_ILINKRESOURCE, kLinkResourceImpl}, subject}, {}},
      {kLinkBoss, "kLinkBoss", "host", {{IID_ILINK, kLinkImpl}, subject, script}, {}},
      {kPreferencesObjectScriptBoss, "kPreferencesObjectScriptBoss", "host", {script}, {}},
      {kLinkEditCmdBoss, "kLinkEditCmdBoss", "host", {{IID_ICOMMAND, kLinkEditCmdImpl}}, {}},
      {kLinkResourceStateUpdateCmdBoss,
       "kLinkResourceStateUpdateCmdBoss",
       "host",
       {{IID_ICOMMAND, kLinkResourceStateUpdateCmdImpl},
        {IID_ILINKRESOURCESTATEUPDATECMDDATA, kLinkResourceStateUpdateCmdDataImpl}},
       {}},
      {kCommandSequenceBoss, "kCommandSequenceBoss", "host", {{IID_ICOMMANDSEQUENCE, kCommandSequenceImpl}}, {}},
      {kSysFileDEHandlerBoss,
       "kSysFileDEHandlerBoss",
       "host",
       {{IID_IDATAEXCHANGEHANDLER, kSysFileDEHandlerImpl}, {IID_ISYSFILEDROPFOLDER, kSysFileDropFolderImpl}},
       {kDataExchangeHandlerService}},
      // The host's own Links-panel columns, before those of the plug-ins.
      {kLinkInfoNameProviderBoss, "kLinkInfoNameProviderBoss", "host",
       {{IID_ILINKINFOPROVIDER, kLinkInfoNameProviderImpl}}, {kLinkInfoService}},
      {kLinkInfoStatusProviderBoss, "kLinkInfoStatusProviderBoss", "host",
       {{IID_ILINKINFOPROVIDER, kLinkInfoStatusProviderImpl}}, {kLinkInfoService}},
      {kLinkInfoPageProviderBoss, "kLinkInfoPageProviderBoss", "host",
       {{IID_ILINKINFOPROVIDER, kLinkInfoPageProviderImpl}}, {kLinkInfoService}},
      {kLinkInfoSizeProviderBoss, "kLinkInfoSizeProviderBoss", "host",
       {{IID_ILINKINFOPROVIDER, kLinkInfoSizeProviderImpl}}, {kLinkInfoService}},
  };
}

}  // namespace host
