// The host's Name column: the name of the row's resource, as its handler gives it.
#include "CLinkInfoProvider.h"
#include "IDataBase.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceHandler.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "StringUtils.h"
#include "linkspanel/HostColumnRows.h"
#include "linkspanel/HostLinkInfoColumns.h"

namespace host {

// Main thread only.
class LinkInfoNameProvider : public CLinkInfoProvider {
 public:
  explicit LinkInfoNameProvider(IPMUnknown* boss) : CLinkInfoProvider(boss) {}

  PMString GetColumnName() override { return PMString(kNameColumnKey); }
  PMRsrcID GetColumnIdentifier() override { return kNameColumnID; }
  PMString GetInfoText(const UIDRef& link, const UIDRef& resource) override {
    // Marked untranslatable, so a resource whose name happens to equal a string key is still shown
    // by its own name. The inherited CompareInfo sorts the column by this same text.
    return Untranslated(NameOf(link.GetDataBase(), RowResource(link, resource)));
  }
  PMRsrcID GetInfoStatus(const UIDRef&, const UIDRef&) override { return {0, host_ids::kHostBlock}; }

 private:
  static std::string NameOf(IDataBase* document, UID resourceUID) {
    // Has to precede the lookups, since GetRootUID() is called through document. Every early
    // return gives an empty string, which shows as a blank cell.
    if (document == nullptr || resourceUID == kInvalidUID) return {};
    InterfacePtr<ILinkResource> resource(document, resourceUID, UseDefaultIID());
    if (!resource) return {};
    InterfacePtr<ILinkManager> manager(document, document->GetRootUID(), UseDefaultIID());
    // A null manager leads to a null handler, so both cases share the fallback below.
    InterfacePtr<ILinkResourceHandler> handler(manager ? manager->QueryResourceHandler(resourceUID) : nullptr);
    // Without a handler the resource's own short name stands in, so the row is not left blank just
    // because no handler was found.
    const WideString name = handler ? handler->GetShortResourceName(UIDRef(document, resourceUID), resource->GetURI(), kFalse)
                                    : resource->GetShortName(kTrue);
    std::string text;
    StringUtils::ConvertWideStringToUTF8(name, text);
    return text;
  }
};

CREATE_PMINTERFACE(LinkInfoNameProvider, kLinkInfoNameProviderImpl.Get());

}  // namespace host
