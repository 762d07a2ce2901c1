#include "cache/KorvexLinkResourceCache.h"

#include "ILinkResourceInfo.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "cache/CacheNaming.h"
#include "util/TextFunctions.h"

namespace {

// The display file name with the extension of the rendition being cached.
std::string DisplayFileName(const ILinkResourceInfo& info) { return ToUTF8(info.GetDisplayName(false)); }

// Puts a resolution in force on the information for as long as it lives,
// then the one before: the display name's extension is that of the rendition
// in force. Nothing else runs meanwhile (the cache is main thread only) and
// the resolution is not persistent.
class ScopedResolution {
 public:
  ScopedResolution(ILinkResourceInfo& info, int32 resolution) : info_(info), earlier_(info.GetResolution()) {
    if (resolution != earlier_) info_.SetResolution(resolution);
  }
  ~ScopedResolution() {
    if (info_.GetResolution() != earlier_) info_.SetResolution(earlier_);
  }
  ScopedResolution(const ScopedResolution&) = delete;
  ScopedResolution& operator=(const ScopedResolution&) = delete;

 private:
  ILinkResourceInfo& info_;
  int32 earlier_;
};

}  // namespace

bool KorvexLinkResourceCache::UsesKorvexNaming(ILinkResource* resource) {
  InterfacePtr<ILinkResourceInfo> info(resource, UseDefaultIID());
  return info && (info->IsKorvexAsset() || info->IsWorkflowFile());
}

std::string KorvexLinkResourceCache::GetKorvexFileName(ILinkResource* resource, int32 resolution) {
  InterfacePtr<ILinkResourceInfo> info(resource, UseDefaultIID());
  if (!info) return {};
  if (info->IsWorkflowFile()) return GetKorvexWorkflowFileName(resource);
  const ScopedResolution named(*info, resolution == kResolutionInForce ? info->GetResolution() : resolution);
  return CacheNaming::AssetFileName(OriginTagOf(resource), resource->GetModificationTime().GetTime(), info->GetResolution(),
                                    info->GetAssetID(), DisplayFileName(*info));
}

std::string KorvexLinkResourceCache::GetKorvexWorkflowFileName(ILinkResource* resource) {
  InterfacePtr<ILinkResourceInfo> info(resource, UseDefaultIID());
  if (!info) return {};
  return CacheNaming::WorkflowFileName(OriginTagOf(resource), info->GetAssetID(), info->GetVersion(), DisplayFileName(*info));
}

CREATE_PMINTERFACE(KorvexLinkResourceCache, kKorvexLinkResourceCacheImpl);
