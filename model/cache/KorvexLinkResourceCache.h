// The registered asset cache: names Korvex assets and workflow files.
#pragma once

#include "cache/CHTTPLinkResourceCache.h"

// On the session boss; main thread only (see CHTTPLinkResourceCache).
class KorvexLinkResourceCache : public CHTTPLinkResourceCache {
 public:
  explicit KorvexLinkResourceCache(IPMUnknown* boss) : CHTTPLinkResourceCache(boss) {}

  // True when the resource has ILinkResourceInfo reporting a Korvex asset or
  // a Korvex workflow file.
  bool UsesKorvexNaming(ILinkResource* resource) override;
  // The workflow name for a workflow file (one file at every resolution),
  // else the asset name of the rendition at `resolution`.
  std::string GetKorvexFileName(ILinkResource* resource, int32 resolution) override;
  // "korvex-wf-" + asset identifier + "-" + version + "-" + display name.
  virtual std::string GetKorvexWorkflowFileName(ILinkResource* resource);
};
