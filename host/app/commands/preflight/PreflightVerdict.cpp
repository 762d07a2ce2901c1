#include "PreflightVerdict.h"

#include "ILinkResource.h"
#include "ILinkUtils.h"

namespace vchost_app {
namespace {

// Being signed out is tested first, so it is the reason given when both marks are false. With both
// true the refusal is reported without a reason.
std::string RefusalText(const LinkFacts& link) {
  if (!link.authenticated) return "refused by the service: not signed in";
  if (!link.authorized) return "refused by the service: no access to the asset";
  return "refused by the service";
}

// Meant for the two facts that count as problems; any value but kCacheNotInUse gets the second
// text.
std::string CacheText(CacheFact cache) {
  if (cache == CacheFact::kCacheNotInUse) return "no cached file: the asset cache is not in use";
  return "its cached file is gone";
}

}  // namespace

std::vector<PreflightProblem> ProblemsOfLink(const LinkFacts& link) {
  std::vector<PreflightProblem> problems;
  auto add = [&](PreflightProblemKind kind, std::string text) {
    problems.push_back(PreflightProblem{kind, link.link, link.resource, link.name, std::move(text)});
  };
  if (link.resource == kInvalidUID) {
    // Nothing else can be known of a link without its resource.
    add(PreflightProblemKind::kMissing, "missing: its resource is gone");
    return problems;
  }
  if (link.linkStatus == ILinkUtils::kLinkNoHandler) {
    // Nothing can read the content, whatever the stored state says.
    add(PreflightProblemKind::kNoHandler, "no link-resource provider serves its URI");
    return problems;
  }
  if (link.resourceState == ILinkResource::kMissing) add(PreflightProblemKind::kMissing, "missing");
  if (link.resourceState == ILinkResource::kInaccessible) add(PreflightProblemKind::kRefused, RefusalText(link));
  if (link.resourceState == ILinkResource::kServerError)
    add(PreflightProblemKind::kServerError, "the service failed to answer its last check");
  // The link's status covers both a resource known to have changed and a
  // link whose content is older than its resource's.
  if (link.linkStatus == ILinkUtils::kLinkOutOfDate) add(PreflightProblemKind::kOutOfDate, "out of date");
  // A missing resource has no rendition to switch from and no file to get
  // again: "missing" says all there is.
  const bool missing = link.resourceState == ILinkResource::kMissing;
  if (!missing && link.kind == LinkKind::kAsset && link.resolution == 1)
    add(PreflightProblemKind::kLowResolution, "at the low-resolution rendition");
  // The cache is asked for the file of the resource's current content, which
  // a link out of date gets with its update; for the others the file was
  // fetched again before the facts were read, so a file still gone is one
  // that could not be had.
  const bool updateFetches = link.linkStatus == ILinkUtils::kLinkOutOfDate;
  if (!missing && !updateFetches && (link.cache == CacheFact::kGone || link.cache == CacheFact::kCacheNotInUse))
    add(PreflightProblemKind::kCacheFileGone, CacheText(link.cache));
  if (link.checkFailed) add(PreflightProblemKind::kNotChecked, "could not be checked");
  return problems;
}

// Counts every link, also those without problems. Two problems on one of three links read "2
// problem(s) in 3 link(s)"; an empty document is ready with 0 links.
PreflightVerdict JudgeLinks(const std::vector<LinkFacts>& links) {
  PreflightVerdict verdict;
  verdict.links = links.size();
  for (const LinkFacts& link : links) {
    std::vector<PreflightProblem> problems = ProblemsOfLink(link);
    verdict.problems.insert(verdict.problems.end(), problems.begin(), problems.end());
  }
  return verdict;
}

const char* ProblemKindName(PreflightProblemKind kind) {
  switch (kind) {
    case PreflightProblemKind::kMissing:
      return "missing";
    case PreflightProblemKind::kRefused:
      return "refused";
    case PreflightProblemKind::kServerError:
      return "server-error";
    case PreflightProblemKind::kOutOfDate:
      return "out-of-date";
    case PreflightProblemKind::kLowResolution:
      return "low-resolution";
    case PreflightProblemKind::kCacheFileGone:
      return "cache-file-gone";
    case PreflightProblemKind::kNoHandler:
      return "no-handler";
    case PreflightProblemKind::kNotChecked:
      break;
  }
  return "not-checked";
}

// Built by appending: GCC's restrict warning misfires on chained
// concatenations in optimised builds.
std::string ProblemLine(const PreflightProblem& problem) {
  // The name goes in unescaped; the report page escapes the whole line.
  std::string line("link ");
  line.append(std::to_string(problem.link));
  if (!problem.name.empty()) line.append(" \"").append(problem.name).append("\"");
  line.append(": ").append(problem.text);
  return line;
}

std::string VerdictLine(const PreflightVerdict& verdict) {
  std::string line;
  if (verdict.Ready()) {
    line.append("Ready for output: ").append(std::to_string(verdict.links)).append(" link(s), no problems.");
  } else {
    line.append("Not ready for output: ")
        .append(std::to_string(verdict.problems.size()))
        .append(" problem(s) in ")
        .append(std::to_string(verdict.links))
        .append(" link(s).");
  }
  return line;
}

}  // namespace vchost_app
