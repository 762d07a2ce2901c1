#include "links/ResourceDownload.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "IKorvexFacade.h"
#include "ILinkResourceInfo.h"
#include "InterfacePtr.h"
#include "StopRequest.h"
#include "UtilsBoss.h"
#include "cache/TemporaryDownload.h"
#include "config/LogFiles.h"
#include "transfer/ContentDownload.h"
#include "links/DownloadAnswer.h"
#include "transfer/CurlHandle.h"
#include "transfer/CurlShare.h"
#include "transfer/DownloadURLRequest.h"

namespace {

// Without a facade the token stays empty, which the plan treats as a request without a token.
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

// The system's reason why no file can be written into the folder of `path`.
std::string FolderWriteFailure(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  return "it could not be opened for writing";
}

// The original: the service names a file URL, which is fetched without a
// token on the same handle.
bool DownloadOriginal(DownloadRequest request, std::string& why) {
  const MainThreadHandle handle;
  std::string answer;
  const TransferResult asked = PerformDownloadURLRequest(request, answer, handle.get());
  if (!asked.Usable()) {
    why = "the request for its download address failed: " +
          (asked.Succeeded() ? "HTTP " + std::to_string(asked.httpStatus) : TransferFailureText(asked, {}));
    return false;
  }
  request.url = FileURLOfDownloadAnswer(answer);
  if (request.url.empty()) {
    why = "the service's answer named no file to download";
    return false;
  }
  request.token.clear();
  const TransferResult fetched = PerformContentDownload(request, handle.get());
  if (!fetched.Succeeded()) why = TransferFailureText(fetched, request.targetPath);
  return fetched.Succeeded();
}

bool PerformInto(const ResourceDownloadPlan& plan, const IDFile& file, std::string& why) {
  DownloadRequest request = plan.request;
  request.targetPath = file.GetPath();
  switch (plan.steps) {
    case ResourceDownloadPlan::Steps::kContent: {
      const TransferResult result = PerformContentDownload(request);
      if (!result.Succeeded()) why = TransferFailureText(result, request.targetPath);
      return result.Succeeded();
    }
    case ResourceDownloadPlan::Steps::kOriginal:
      return DownloadOriginal(std::move(request), why);
    case ResourceDownloadPlan::Steps::kNone:
      break;
  }
  why = "there is no address to fetch it from";
  return false;
}

}  // namespace

ResourceDownloadPlan PlanResourceDownload(const ILinkResourceInfo* info, const std::string& resourceURIText,
                                          std::string& contentURL) {
  using Steps = ResourceDownloadPlan::Steps;
  if (info == nullptr || !info->IsKorvexAsset()) {
    // The resource URI itself is the address here, and contentURL keeps whatever the caller had in
    // it.
    return PlanFor(info, resourceURIText, Steps::kContent, resourceURIText, std::string());
  }
  contentURL = info->GetRenditionURL();
  // A default plan has the steps kNone, which PerformResourceDownload turns into a failure before
  // it creates a temporary file.
  if (contentURL.empty()) return ResourceDownloadPlan();
  // Tested before the resolution, so a workflow file is fetched in one step without a token even
  // when its resolution is not low.
  if (info->IsWorkflowFile()) return PlanFor(info, resourceURIText, Steps::kContent, contentURL, std::string());
  if (info->GetResolution() == ILinkResourceInfo::kResolutionLow) {
    return PlanFor(info, resourceURIText, Steps::kContent, contentURL, AccessToken());
  }
  return PlanFor(info, resourceURIText, Steps::kOriginal, contentURL, AccessToken());
}

std::string TransferFailureText(const TransferResult& result, const std::string& path) {
  if (result.httpStatus >= 400) return "HTTP " + std::to_string(result.httpStatus);
  if (result.code == CURLE_ABORTED_BY_CALLBACK && StopRequest::IsRaised()) return "the download was stopped";
  if (result.code == kTargetFileNotOpened || result.code == CURLE_WRITE_ERROR) {
    const std::string reason = path.empty() ? std::string("it could not be written") : FolderWriteFailure(path);
    return "the file " + path + " could not be written: " + reason;
  }
  return curl_easy_strerror(result.code);
}

bool PerformResourceDownload(const ResourceDownloadPlan& plan, const IDFile& target, std::string* why) {
  std::string failure;
  bool done = false;
  if (plan.steps == ResourceDownloadPlan::Steps::kNone) {
    failure = "there is no address to fetch it from";
  } else {
    TemporaryDownload download(target);
    if (!download.IsReady()) {
      failure = "no file could be made beside " + target.GetPath() + ": " + FolderWriteFailure(target.GetPath());
    } else if (PerformInto(plan, download.File(), failure)) {
      done = download.Commit() == kSuccess;
      if (!done) failure = "the downloaded file could not be put in place as " + target.GetPath() + ": " + std::strerror(errno);
    }
  }
  if (!done && why != nullptr) *why = failure;
  return done;
}

bool DownloadResourceContent(const ILinkResourceInfo* info, const std::string& resourceURIText, const IDFile& target,
                             std::string& contentURL, std::string* why) {
  return PerformResourceDownload(PlanResourceDownload(info, resourceURIText, contentURL), target, why);
}
