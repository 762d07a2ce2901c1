// The host's Page column: the number of the page (counted through the
// document's spreads, from 1) that holds the link's page item. Rows without
// a placed item of their own (a group of links, a nested link, an item off
// the pages) show nothing.
#include <optional>
#include <string>

#include "CLinkInfoProvider.h"
#include "IDataBase.h"
#include "IHierarchy.h"
#include "ILink.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "layout/LayoutTree.h"
#include "linkspanel/HostColumnRows.h"
#include "linkspanel/HostLinkInfoColumns.h"

namespace host {

// Main thread only.
class LinkInfoPageProvider : public CLinkInfoProvider {
 public:
  explicit LinkInfoPageProvider(IPMUnknown* boss) : CLinkInfoProvider(boss) {}

  PMString GetColumnName() override { return PMString(kPageColumnKey); }
  PMRsrcID GetColumnIdentifier() override { return kPageColumnID; }
  PMString GetInfoText(const UIDRef& link, const UIDRef&) override {
    const std::optional<int64> page = PageNumberOf(link);
    return Untranslated(page ? std::to_string(*page) : std::string());
  }
  PMRsrcID GetInfoStatus(const UIDRef&, const UIDRef&) override { return {0, host_ids::kHostBlock}; }
  int32 CompareInfo(const UIDRef& firstLink, const UIDRef&, const UIDRef& secondLink, const UIDRef&) override {
    return CompareValues(PageNumberOf(firstLink), PageNumberOf(secondLink));
  }

 private:
  static std::optional<int64> PageNumberOf(const UIDRef& link) {
    IDataBase* document = link.GetDataBase();
    InterfacePtr<ILink> found(link, UseDefaultIID());
    if (!found || document == nullptr) return std::nullopt;
    const UID page = LayoutTree::PageOfItem(document, found->GetObject());
    if (page == kInvalidUID) return std::nullopt;
    InterfacePtr<ISpreadList> spreads(document, document->GetRootUID(), UseDefaultIID());
    if (!spreads) return std::nullopt;
    int64 number = 0;
    for (int32 spreadIndex = 0; spreadIndex < spreads->GetSpreadCount(); ++spreadIndex) {
      InterfacePtr<ISpread> spread(document, spreads->GetNthSpreadUID(spreadIndex), UseDefaultIID());
      for (int32 index = 0; spread && index < spread->GetPageCount(); ++index) {
        ++number;
        if (spread->GetNthPage(index) == page) return number;
      }
    }
    return std::nullopt;
  }
};

CREATE_PMINTERFACE(LinkInfoPageProvider, kLinkInfoPageProviderImpl.Get());

}  // namespace host
