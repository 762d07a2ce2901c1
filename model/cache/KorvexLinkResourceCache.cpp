#include "cache/KorvexLinkResourceCache.h"

#include "ILinkResourceInfo.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "cache/CacheNaming.h"
#include "util/TextFunctions.h"

namespace {

// The display file name with the extension of the rendition being cached.
std::string DisplayFileName(const ILinkResourceInfo& info) { return ToUTF8(info.GetDisplayName(false)); }

}  // namespace

bool KorvexLinkResourceCache::UsesKorvexNaming(ILinkResource* resource) {
  InterfacePtr<ILinkResourceInfo> info(resource, UseDefaultIID());
  return info && (info->IsKorvexAsset() || info->IsWorkflowFile());
}

std::string KorvexLinkResourceCache::GetKorvexFileName(ILinkResource* resource) {
  InterfacePtr<ILinkResourceInfo> info(resource, UseDefaultIID());
  if (!info) return {};
  if (info->IsWorkflowFile()) return GetKorvexWorkflowFileName(resource);
  return CacheNaming::AssetFileName(OriginTagOf(resource), resource->GetModificationTime().GetTime(), info->GetResolution(), info->GetAssetID(),
                                    DisplayFileName(*info));
}

std::string KorvexLinkResourceCache::GetKorvexWorkflowFileName(ILinkResource* resource) {
  InterfacePtr<ILinkResourceInfo> info(resource, UseDefaultIID());
  if (!info) return {};
  return CacheNaming::WorkflowFileName(OriginTagOf(resource), info->GetAssetID(), info->GetVersion(), DisplayFileName(*info));
}

CREATE_PMINTERFACE(KorvexLinkResourceCache, kKorvexLinkResourceCacheImpl);
