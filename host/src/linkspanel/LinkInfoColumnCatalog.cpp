/*
 * Lists the columns by making a short-lived boss for each provider class and asking it for its
 * name key and identifier. The ClassID kept in each source lets a caller make a boss of its own
 * later.
 */
#include "linkspanel/LinkInfoColumnCatalog.h"

#include "ILinkInfoProvider.h"
#include "InterfacePtr.h"
#include "objectmodel/Boss.h"
#include "session/Session.h"

namespace host {

std::vector<LinkInfoColumnSource> AvailableLinkInfoColumns() {
  std::vector<LinkInfoColumnSource> columns;
  Session* session = Session::Current();
  if (session == nullptr) return columns;
  for (ClassID id : session->Services().Providers(kLinkInfoService)) {
    Boss* boss = session->Registry().NewBoss(id);
    if (boss == nullptr) continue;
    LinkInfoColumnSource source{{}, id, boss->GetOwner()};
    {
      InterfacePtr<ILinkInfoProvider> provider(boss, UseDefaultIID());
      if (provider) source.entry = LinksPanelInfoEntry(provider->GetColumnName(), provider->GetColumnIdentifier());
    }
    // The inner scope has already dropped the provider's reference, so this gives back the last
    // one held here.
    boss->Release();
    // A boss without the interface still has its empty entry and is left out here.
    if (source.entry.IsEmpty() || FindLinkInfoColumn(columns, source.entry.GetKey()) >= 0) continue;
    columns.push_back(std::move(source));
  }
  return columns;
}

int32 FindLinkInfoColumn(const std::vector<LinkInfoColumnSource>& columns, const PMString& key) {
  for (std::size_t index = 0; index < columns.size(); ++index) {
    if (columns[index].entry.GetKey() == key) return static_cast<int32>(index);
  }
  return -1;
}

}  // namespace host
