#include "ResourceInformation.h"

#include "IDataBase.h"
#include "ILinkManager.h"
#include "ILinkResourceInfo.h"
#include "InterfacePtr.h"
#include "UIDList.h"

namespace vchost_app {

void ReadResourceInformation(IDataBase* document) {
  if (document == nullptr) return;
  InterfacePtr<ILinkManager> manager(document, document->GetRootUID(), UseDefaultIID());
  if (!manager) return;
  UIDList resources(document);
  manager->QueryResources(LinkResourceQuery(), resources);
  for (UID uid : resources.UIDs()) {
    InterfacePtr<ILinkResourceInfo> info(document, uid, UseDefaultIID());
    if (info && !info->IsHTTP()) info->ReadFromResource();
  }
}

}  // namespace vchost_app
