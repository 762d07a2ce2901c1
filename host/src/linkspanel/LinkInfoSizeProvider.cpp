// The host's Size column: the size of the row's resource as the host last
// learnt it, in bytes below one kilobyte, else in whole kilobytes rounded up.
// A resource whose size is unknown (0) shows nothing.
#include <optional>
#include <string>

#include "CLinkInfoProvider.h"
#include "ILinkResource.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "linkspanel/HostColumnRows.h"
#include "linkspanel/HostLinkInfoColumns.h"

namespace host {

// Main thread only.
class LinkInfoSizeProvider : public CLinkInfoProvider {
 public:
  explicit LinkInfoSizeProvider(IPMUnknown* boss) : CLinkInfoProvider(boss) {}

  PMString GetColumnName() override { return PMString(kSizeColumnKey); }
  PMRsrcID GetColumnIdentifier() override { return kSizeColumnID; }
  PMString GetInfoText(const UIDRef& link, const UIDRef& resource) override {
    const std::optional<int64> size = SizeOf(link, resource);
    if (!size) return Untranslated("");
    std::string text;
    if (*size < 1024) {
      text.append(std::to_string(*size)).append(*size == 1 ? " byte" : " bytes");
    } else {
      text.append(std::to_string((*size + 1023) / 1024)).append(" KB");
    }
    return Untranslated(text);
  }
  PMRsrcID GetInfoStatus(const UIDRef&, const UIDRef&) override { return {0, host_ids::kHostBlock}; }
  int32 CompareInfo(const UIDRef& firstLink, const UIDRef& firstResource, const UIDRef& secondLink,
                    const UIDRef& secondResource) override {
    return CompareValues(SizeOf(firstLink, firstResource), SizeOf(secondLink, secondResource));
  }

 private:
  static std::optional<int64> SizeOf(const UIDRef& link, const UIDRef& resource) {
    InterfacePtr<ILinkResource> found(UIDRef(link.GetDataBase(), RowResource(link, resource)), UseDefaultIID());
    if (!found || found->GetSize() == 0) return std::nullopt;
    return static_cast<int64>(found->GetSize());
  }
};

CREATE_PMINTERFACE(LinkInfoSizeProvider, kLinkInfoSizeProviderImpl.Get());

}  // namespace host
