#include "links/TransferRequests.h"

DownloadRequest MakeDownloadRequest(bool httpsLink) {
  DownloadRequest request;
  request.settings = ReadSessionTransferSettings();
  request.httpsLink = httpsLink;
  request.proxy = ResolveProxy(httpsLink);
  return request;
}
