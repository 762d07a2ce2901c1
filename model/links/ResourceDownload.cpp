#include "links/ResourceDownload.h"

#include "IKorvexFacade.h"
#include "ILinkResourceInfo.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "cache/TemporaryDownload.h"
#include "config/LogFiles.h"
#include "links/ContentDownload.h"
#include "links/DownloadAnswer.h"
#include "links/CurlHandle.h"
#include "links/DownloadURLRequest.h"

namespace {

std::string AccessToken() {
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  std::string token;
  if (facade) facade->GetAccessToken(token);
  return token;
}

DownloadRequest RequestFor(const ILinkResourceInfo* info, const std::string& resourceURIText, const std::string& url,
                           const std::string& token, const IDFile& file) {
  DownloadRequest request = MakeDownloadRequest(info != nullptr && info->IsHTTPS());
  request.url = url;
  request.token = token;
  request.targetPath = file.GetPath();
  request.log = IsLogOn(LogFile::kHTTPDownload);
  request.resourceURIText = resourceURIText;
  return request;
}

// The original: the service names a file URL, which is fetched without a
// token on the same handle.
bool DownloadOriginal(const ILinkResourceInfo* info, const std::string& resourceURIText, const std::string& url,
                      const IDFile& file) {
  const CurlHandle handle = MakeCurlHandle();
  std::string answer;
  const TransferResult asked =
      PerformDownloadURLRequest(RequestFor(info, resourceURIText, url, AccessToken(), file), answer, handle.get());
  if (!asked.Usable()) return false;
  const std::string fileURL = FileURLOfDownloadAnswer(answer);
  if (fileURL.empty()) return false;
  return PerformContentDownload(RequestFor(info, resourceURIText, fileURL, std::string(), file), handle.get())
      .Succeeded();
}

bool DownloadInto(const ILinkResourceInfo* info, const std::string& resourceURIText, const IDFile& file,
                  std::string& contentURL) {
  if (info == nullptr || !info->IsKorvexAsset()) {
    return PerformContentDownload(RequestFor(info, resourceURIText, resourceURIText, std::string(), file)).Succeeded();
  }
  contentURL = info->GetRenditionURL();
  if (contentURL.empty()) return false;
  if (info->IsWorkflowFile()) {
    return PerformContentDownload(RequestFor(info, resourceURIText, contentURL, std::string(), file)).Succeeded();
  }
  if (info->GetResolution() == 1) {
    return PerformContentDownload(RequestFor(info, resourceURIText, contentURL, AccessToken(), file)).Succeeded();
  }
  return DownloadOriginal(info, resourceURIText, contentURL, file);
}

}  // namespace

bool DownloadResourceContent(const ILinkResourceInfo* info, const std::string& resourceURIText, const IDFile& target,
                             std::string& contentURL) {
  TemporaryDownload download(target);
  if (!download.IsReady()) return false;
  if (!DownloadInto(info, resourceURIText, download.File(), contentURL)) return false;
  return download.Commit() == kSuccess;
}
