#include "transfer/TransferRequests.h"

#include "IKorvexFacade.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"

namespace {

// The account URL the Korvex panel set; empty without the facade.
std::string ServiceAccountURL() {
  std::string accountURL;
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  if (facade) facade->GetAccountURL(accountURL);
  return accountURL;
}

}  // namespace

DownloadRequest MakeDownloadRequest(bool httpsLink) {
  DownloadRequest request;
  request.settings = ReadSessionTransferSettings();
  request.httpsLink = httpsLink;
  request.proxy = ResolveProxy(httpsLink);
  request.accountURL = ServiceAccountURL();
  return request;
}
