// What vchost preflight and vchost report know of each link of a document:
// plain values copied out of the document, so that judging and rendering
// them needs no host object (and can be tested without one).
#pragma once

#include <string>
#include <vector>

#include "PMTypes.h"

namespace vchost_app {

enum class LinkKind {
  kAsset,     // a Korvex asset
  kWorkflow,  // a Korvex workflow file
  kWeb,       // any other http or https address
  kOther,     // a resource of another scheme (a local file, ...)
  kNone,      // the link's resource is gone
};

// Whether the content a link shows is kept in the asset cache.
enum class CacheFact {
  kNotApplicable,  // not an http or https resource: the cache does not hold it
  kCached,         // the file of the resolution in force is there and not empty
  kGone,           // the cache is in use but the file is not there (or empty)
  kCacheNotInUse,  // no cache folder could be set up, so nothing is cached
};

// The Korvex column's cell of the link's row in the Links panel.
struct KorvexCell {
  bool present = false;  // false: the panel has no Korvex column
  int32 status = 0;
  std::string text;  // translated
  std::string tip;   // translated; empty when none
};

struct LinkFacts {
  UID link = kInvalidUID;
  UID resource = kInvalidUID;  // kInvalidUID when the resource is gone
  UID parentLink = kInvalidUID;  // the link this one is nested in; kInvalidUID when placed in the document
  std::string name;  // as the Links panel names the resource (UTF-8, from the document: outside text)
  std::string uri;   // the resource's address (outside text)
  LinkKind kind = LinkKind::kNone;
  // ILinkResourceInfo's resolution (0 undecided, 1 low, 2 high); 0 for what is no Korvex asset.
  int32 resolution = 0;
  // The service's marks from the last refused check; true when nothing refused the link.
  bool authenticated = true;
  bool authorized = true;
  int32 resourceState = -1;  // ILinkResource::ResourceState; -1 without a resource
  int32 linkStatus = -1;     // ILinkUtils::LinkStatus
  uint64 size = 0;
  uint64 modificationTime = 0;  // IDTime ticks; 0 when the host never learnt it
  int32 page = 0;               // 1 for the document's first page; 0 when on no page
  CacheFact cache = CacheFact::kNotApplicable;
  // Files that may show the link as a picture, best first: the asset's
  // low-resolution rendition, then the file in use. Only existing files.
  std::vector<std::string> pictureFiles;
  KorvexCell korvex;
  // True when a requested check of the link's resource could not be made.
  bool checkFailed = false;
};

// "asset", "workflow", "web", "other", or "none".
const char* LinkKindName(LinkKind kind);

}  // namespace vchost_app
