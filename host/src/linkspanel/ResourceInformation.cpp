// What the Links panel shows of a document's resources, read by each column
// provider: on opening the document, when a resource is updated, after undo
// and redo, and when a panel starts showing the document.
#include "IDThreading.h"
#include "IDataBase.h"
#include "ILinkInfoProvider.h"
#include "ILinkManager.h"
#include "InterfacePtr.h"
#include "LinksPanel.h"
#include "UIDList.h"
#include "objectmodel/Boss.h"
#include "session/Session.h"

namespace vchost {

void ReadResourceInformation(const UIDList& resources) {
  VC_ASSERT_MAIN_THREAD();
  host::Session* session = host::Session::Current();
  if (session == nullptr || resources.GetDataBase() == nullptr || resources.Length() == 0) return;
  for (ClassID id : session->Services().Providers(kLinkInfoService)) {
    host::Boss* boss = session->Registry().NewBoss(id);
    if (boss == nullptr) continue;
    InterfacePtr<ILinkInfoProvider> provider(boss, UseDefaultIID());
    boss->Release();
    if (provider) provider->ReadResourceInformation(resources);
  }
}

void ReadResourceInformation(IDataBase* document) {
  if (document == nullptr) return;
  InterfacePtr<ILinkManager> manager(document, document->GetRootUID(), UseDefaultIID());
  if (!manager) return;
  UIDList resources(document);
  manager->QueryResources(LinkResourceQuery(), resources);
  ReadResourceInformation(resources);
}

}  // namespace vchost
