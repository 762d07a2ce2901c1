// The identifiers that asset and workflow URLs of the Korvex service carry,
// and the API URLs built from them. Pure functions: callable from any thread.
#pragma once

#include <string>
#include <string_view>

namespace KorvexURLs {

// An asset URL: base, "/api/v4/media/" (or "/v4/media/"), the asset
// identifier, then optionally "/" and a rest.
struct AssetAddress {
  std::string base;     // the whole URL when it has neither media marker
  std::string assetID;  // empty when it has neither media marker
};
// The base is the text before the first "/api/v4/media/", or when that does
// not occur before the first "/v4/media/"; the identifier runs from the
// marker to the next "/", "?" or "#", or to the end.
AssetAddress SplitAssetURL(std::string_view url);

// A workflow URL: ... "/workflow/asset/" job "/" asset "/" last segment.
struct WorkflowAddress {
  std::string jobID;
  std::string assetID;
};
// Drops the last segment (possibly empty), then takes the asset identifier
// and the job identifier from the two segments before it; an identifier is
// empty when the text runs out of "/" first.
WorkflowAddress SplitWorkflowURL(std::string_view url);

// base + "/api/v4/media/" + id + "/?versions=0"
std::string AssetStateURL(std::string_view base, std::string_view assetID);
// base + "/api/v4/media/" + id + "/download/?type=original"
std::string AssetDownloadURL(std::string_view base, std::string_view assetID);
// base + "/media/?mediaId=" + id
std::string AssetPageURL(std::string_view base, std::string_view assetID);
// accountURL + "api/workflow/jobs/" + job + "/media"; the account URL is
// used as it is and is expected to end with "/".
std::string WorkflowStateURL(std::string_view accountURL, std::string_view jobID);

}  // namespace KorvexURLs
