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
#include "links/CurlShare.h"
#include "links/DownloadURLRequest.h"

namespace {

std::string AccessToken() {
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  std::string token;
  if (facade) facade->GetAccessToken(token);
  return token;
}

ResourceDownloadPlan PlanFor(const ILinkResourceInfo* info, const std::string& resourceURIText,
                             ResourceDownloadPlan::Steps steps, const std::string& url, const std::string& token) {
  ResourceDownloadPlan plan;
  plan.steps = steps;
  plan.request = MakeDownloadRequest(info != nullptr && info->IsHTTPS());
  plan.request.url = url;
  plan.request.token = token;
  plan.request.log = IsLogOn(LogFile::kHTTPDownload);
  plan.request.resourceURIText = resourceURIText;
  return plan;
}

// The original: the service names a file URL, which is fetched without a
// token on the same handle.
bool DownloadOriginal(DownloadRequest request) {
  const CurlHandle handle = MakeCurlHandle();
  CurlShare::JoinMainThreadShare(handle.get());
  std::string answer;
  if (!PerformDownloadURLRequest(request, answer, handle.get()).Usable()) return false;
  request.url = FileURLOfDownloadAnswer(answer);
  if (request.url.empty()) return false;
  request.token.clear();
  return PerformContentDownload(request, handle.get()).Succeeded();
}

bool PerformInto(const ResourceDownloadPlan& plan, const IDFile& file) {
  DownloadRequest request = plan.request;
  request.targetPath = file.GetPath();
  switch (plan.steps) {
    case ResourceDownloadPlan::Steps::kContent:
      return PerformContentDownload(request).Succeeded();
    case ResourceDownloadPlan::Steps::kOriginal:
      return DownloadOriginal(std::move(request));
    case ResourceDownloadPlan::Steps::kNone:
      break;
  }
  return false;
}

}  // namespace

ResourceDownloadPlan PlanResourceDownload(const ILinkResourceInfo* info, const std::string& resourceURIText,
                                          std::string& contentURL) {
  using Steps = ResourceDownloadPlan::Steps;
  if (info == nullptr || !info->IsKorvexAsset()) {
    return PlanFor(info, resourceURIText, Steps::kContent, resourceURIText, std::string());
  }
  contentURL = info->GetRenditionURL();
  if (contentURL.empty()) return ResourceDownloadPlan();
  if (info->IsWorkflowFile()) return PlanFor(info, resourceURIText, Steps::kContent, contentURL, std::string());
  if (info->GetResolution() == ILinkResourceInfo::kResolutionLow) {
    return PlanFor(info, resourceURIText, Steps::kContent, contentURL, AccessToken());
  }
  return PlanFor(info, resourceURIText, Steps::kOriginal, contentURL, AccessToken());
}

bool PerformResourceDownload(const ResourceDownloadPlan& plan, const IDFile& target) {
  if (plan.steps == ResourceDownloadPlan::Steps::kNone) return false;
  TemporaryDownload download(target);
  if (!download.IsReady()) return false;
  if (!PerformInto(plan, download.File())) return false;
  return download.Commit() == kSuccess;
}

bool DownloadResourceContent(const ILinkResourceInfo* info, const std::string& resourceURIText, const IDFile& target,
                             std::string& contentURL) {
  return PerformResourceDownload(PlanResourceDownload(info, resourceURIText, contentURL), target);
}
