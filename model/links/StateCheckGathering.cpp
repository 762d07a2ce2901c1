#include "links/StateCheckGathering.h"

#include <string>

#include "IDataBase.h"
#include "IKorvexFacade.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceInfo.h"
#include "UtilsBoss.h"
#include "config/LogFiles.h"
#include "links/TokenFunctions.h"
#include "transfer/HTTPTransfer.h"
#include "links/LinkStateCheck.h"
#include "config/TransferSettings.h"
#include "util/TextFunctions.h"

namespace {

void GatherResourceValues(const ILinkResource& resource, HTTPLinkResourceStatePacket& packet) {
  packet.SetResourceURI(resource.GetURI());
  // Stays for web links only; GatherLinkInfo replaces it with the asset's own URL for the other
  // kinds, so that step must run after this one.
  packet.resourceURIText = URIToURLText(resource.GetURI());
  packet.SetStamp(resource.GetStamp());
  packet.SetModificationTime(resource.GetModificationTime());
  packet.SetSize(resource.GetSize());
  packet.SetState(resource.GetState());
}

void GatherLinkInfo(const ILinkResourceInfo& info, HTTPLinkResourceStatePacket& packet) {
  packet.isKorvexAsset = info.IsKorvexAsset();
  packet.isWorkflowFile = info.IsWorkflowFile();
  // Every resolution but low counts as high.
  packet.isHighResolution = info.GetResolution() != ILinkResourceInfo::kResolutionLow;
  packet.isHTTPS = info.IsHTTPS();
  packet.SetUnauthenticated(!info.IsAuthenticated());
  packet.SetUnauthorized(!info.IsAuthorized());
  if (!packet.isKorvexAsset && !packet.isWorkflowFile) return;
  packet.resourceURIText = info.GetURL();
  packet.stateURL = info.GetStateURL();
  packet.SetHighURL(info.GetHighURL());
  packet.SetLowURL(info.GetNamingURL());
  packet.workflowKey = info.GetAssetID();
  packet.SetName(info.GetDisplayName(true));
}

void GatherAccount(HTTPLinkResourceStatePacket& packet) {
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  if (!facade) return;
  facade->GetAccountURL(packet.accountURL);
  std::string token;
  facade->GetAccessToken(token);
  packet.SetAccessToken(token);
  facade->GetRefreshToken(token);
  packet.SetRefreshToken(token);
  NoteRenewalsAtStart(packet);
}

void GatherProxyAndLogging(HTTPLinkResourceStatePacket& packet) {
  // Needs isHTTPS, which GatherLinkInfo sets, so this step cannot be moved ahead of that one.
  const ResolvedProxy proxy = ResolveProxy(packet.isHTTPS);
  if (proxy.found) {
    packet.proxyServer = proxy.server;
    packet.proxyPort = proxy.port;
    packet.proxyCredentials = proxy.credentials;
  }
  packet.logState = IsLogOn(LogFile::kHTTPState);
  packet.logAuthRefresh = IsLogOn(LogFile::kAuthRefresh);
}

}  // namespace

InterfacePtr<ILinkResource> QueryStateCheckedResource(const UIDRef& resource) {
  IDataBase* database = resource.GetDataBase();
  if (database == nullptr) return {};
  InterfacePtr<ILinkManager> manager(database, database->GetRootUID(), UseDefaultIID());
  if (!manager) return {};
  return InterfacePtr<ILinkResource>(manager->QueryResourceByUID(resource.GetUID()));
}

std::unique_ptr<HTTPLinkResourceStatePacket> GatherStatePacket(const UIDRef& resource,
                                                               const StateCheckOptions& options) {
  InterfacePtr<ILinkResource> object = QueryStateCheckedResource(resource);
  if (!object) return nullptr;
  auto packet = std::make_unique<HTTPLinkResourceStatePacket>();
  packet->synchronous = options.synchronous;
  packet->notifyObservers = options.notifyObservers;
  packet->database = resource.GetDataBase();
  packet->resourceUID = resource.GetUID();
  GatherResourceValues(*object, *packet);
  CopyTransferSettings(ReadSessionTransferSettings(), *packet);
  InterfacePtr<ILinkResourceInfo> info(object, UseDefaultIID());
  if (info) GatherLinkInfo(*info, *packet);
  if (packet->isKorvexAsset || packet->isWorkflowFile) GatherAccount(*packet);
  GatherProxyAndLogging(*packet);
  packet->ClearChanges();
  return packet;
}
