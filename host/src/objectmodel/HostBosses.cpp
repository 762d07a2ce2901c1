#include "objectmodel/HostBosses.h"

#include "HostIDs.h"

namespace host {

const ImplementationRegistration* HostRegistrations() { return vchost_local::RegistrationHead(); }

std::vector<BossDefinition> HostBossDefinitions() {
  const InterfaceEntry subject{IID_ISUBJECT, kSubjectImpl};
  const InterfaceEntry workspace{IID_IWORKSPACE, kWorkspaceImpl};
  return {
      {kSessionBoss, "kSessionBoss", "host", {{IID_ISESSION, kSessionImpl}, subject, {IID_IPANELEVENTSERVICE, kPanelEventServiceImpl}}, {}},
      {kWorkspaceBoss, "kWorkspaceBoss", "host", {workspace, subject}, {}},
      {kSessionDataBoss, "kSessionDataBoss", "host", {subject}, {}},
      {kDocBoss, "kDocBoss", "host", {{IID_IDOCUMENT, kDocumentImpl}, subject, {IID_ILINKMANAGER, kLinkManagerImpl}}, {}},
      {kDocWorkspaceBoss, "kDocWorkspaceBoss", "host", {workspace, subject}, {}},
      {kUtilsBoss, "kUtilsBoss", "host", {}, {}},
      {kSignalMgrBoss,
       "kSignalMgrBoss",
       "host",
       {{IID_ISIGNALMGR, kSignalMgrImpl},
        {IID_IDOCUMENTSIGNALDATA, kDocumentSignalDataImpl},
        {IID_ILINKCOMMANDSIGNALDATA, kLinkCommandSignalDataImpl}},
       {}},
      {kLinkResourceBoss, "kLinkResourceBoss", "host", {{IID_ILINKRESOURCE, kLinkResourceImpl}, subject}, {}},
      {kLinkBoss, "kLinkBoss", "host", {{IID_ILINK, kLinkImpl}, subject}, {}},
      {kCommandSequenceBoss, "kCommandSequenceBoss", "host", {{IID_ICOMMANDSEQUENCE, kCommandSequenceImpl}}, {}},
  };
}

}  // namespace host
