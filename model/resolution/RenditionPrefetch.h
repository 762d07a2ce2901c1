// Fetching the renditions that a resolution switch of many links needs, all
// at once, before the links are updated one by one.
#pragma once

#include <string>
#include <vector>

#include "IDFile.h"
#include "links/ResourceDownload.h"

// One rendition to fetch into its cache file.
struct RenditionFetch {
  ResourceDownloadPlan plan;  // gathered on the main thread
  IDFile target;              // the resource's cache file at the new resolution
  bool succeeded = false;     // set by PerformRenditionFetches
  std::string why;            // on failure: what failed (the HTTP status, libcurl's text, ...)
};

// How many transfers run at the same time at most.
inline constexpr std::size_t kMaximumParallelFetches = 32;

// Performs every fetch (PerformResourceDownload: the same transfers, token
// rule and temporary-file commit as the handler's), up to
// kMaximumParallelFetches at a time on short-lived worker threads, each
// keeping its connections from one of its fetches to the next (ThreadShare),
// and returns when all have finished. A worker touches only its own fetches and
// no host object; the results are read after the workers are joined. A
// single fetch runs on the calling thread.
void PerformRenditionFetches(std::vector<RenditionFetch>& fetches);
