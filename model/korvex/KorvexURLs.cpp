/*
 * Takes service URLs apart by plain text search and builds request URLs by joining pieces. Nothing
 * is escaped, decoded or checked, and no separator is added between pieces, so each caller's text
 * appears in the result exactly as given.
 */
#include "korvex/KorvexURLs.h"

#include <initializer_list>

namespace KorvexURLs {
namespace {

constexpr std::string_view kAPIMediaMarker = "/api/v4/media/";
constexpr std::string_view kMediaMarker = "/v4/media/";

std::string Join(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (std::string_view piece : pieces) out.append(piece);
  return out;
}

// Splits `text` at its last "/": the text before it stays in `text`, the text
// after it is returned. Without "/" nothing changes and the result is empty.
std::string_view CutLastSegment(std::string_view& text, bool& found) {
  std::size_t slash = text.rfind('/');
  found = slash != std::string_view::npos;
  if (!found) return {};
  std::string_view segment = text.substr(slash + 1);
  text = text.substr(0, slash);
  return segment;
}

}  // namespace

AssetAddress SplitAssetURL(std::string_view url) {
  std::string_view marker = kAPIMediaMarker;
  std::size_t markerStart = url.find(marker);
  if (markerStart == std::string_view::npos) {
    marker = kMediaMarker;
    markerStart = url.find(marker);
  }
  if (markerStart == std::string_view::npos) return {std::string(url), {}};
  std::string_view rest = url.substr(markerStart + marker.size());
  // The identifier is one path segment: a query or a fragment ends it too.
  std::string_view assetID = rest.substr(0, rest.find_first_of("/?#"));
  return {std::string(url.substr(0, markerStart)), std::string(assetID)};
}

// With ".../7/9/f.pdf" the cuts drop "f.pdf", then take "9" as the asset and "7" as the job. A
// segment counts only with a "/" before it, so "7/9/f.pdf" still gives asset "9" but no job.
WorkflowAddress SplitWorkflowURL(std::string_view url) {
  WorkflowAddress address;
  std::string_view rest = url;
  bool found = false;
  CutLastSegment(rest, found);
  std::string_view assetID = CutLastSegment(rest, found);
  if (!found) return address;
  address.assetID = std::string(assetID);
  std::string_view jobID = CutLastSegment(rest, found);
  if (found) address.jobID = std::string(jobID);
  return address;
}

std::string AssetStateURL(std::string_view base, std::string_view assetID) {
  return Join({base, kAPIMediaMarker, assetID, "/?versions=0"});
}

std::string AssetDownloadURL(std::string_view base, std::string_view assetID) {
  return Join({base, kAPIMediaMarker, assetID, "/download/?type=original"});
}

std::string AssetPageURL(std::string_view base, std::string_view assetID) {
  return Join({base, "/media/?mediaId=", assetID});
}

std::string WorkflowStateURL(std::string_view accountURL, std::string_view jobID) {
  return Join({accountURL, "api/workflow/jobs/", jobID, "/media"});
}

}  // namespace KorvexURLs
