// Whether a document is ready for output: what stands between its links and
// print. The one place that decides it, for vchost preflight and the links
// report alike.
#pragma once

#include <string>
#include <vector>

#include "LinkFacts.h"

namespace vchost_app {

enum class PreflightProblemKind {
  kMissing,        // the resource is gone or was not found
  kRefused,        // the service refused access
  kServerError,    // the service failed to answer the last check
  kOutOfDate,      // the resource changed since the link's content was taken
  kLowResolution,  // a Korvex asset placed as its low-resolution rendition
  kCacheFileGone,  // the content's file is not in the asset cache
  kNotChecked,     // a check was asked for and could not be made
  kNoHandler,      // no link-resource provider serves the resource's URI
};

struct PreflightProblem {
  PreflightProblemKind kind;
  UID link = kInvalidUID;
  UID resource = kInvalidUID;
  std::string name;  // the link's name (outside text)
  std::string text;  // what is wrong, for people
};

struct PreflightVerdict {
  std::size_t links = 0;
  // In the order of `links` given to JudgeLinks; a link's problems in the
  // order of PreflightProblemKind.
  std::vector<PreflightProblem> problems;
  bool Ready() const { return problems.empty(); }
};

// The problems of one link; none when it is ready for output.
std::vector<PreflightProblem> ProblemsOfLink(const LinkFacts& link);
PreflightVerdict JudgeLinks(const std::vector<LinkFacts>& links);

// A stable name for the problem's kind ("missing", "refused",
// "server-error", "out-of-date", "low-resolution", "cache-file-gone",
// "not-checked"), for JSON and CSS classes.
const char* ProblemKindName(PreflightProblemKind kind);

// "link 12 "photo.jpg": at the low-resolution rendition" ("link 12: ..."
// without a name). The name is quoted as it is; callers printing on a
// terminal make it one line.
std::string ProblemLine(const PreflightProblem& problem);
// "Ready for output: 3 link(s), no problems." or
// "Not ready for output: 2 problem(s) in 3 link(s)."
std::string VerdictLine(const PreflightVerdict& verdict);

}  // namespace vchost_app
