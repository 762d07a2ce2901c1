// The columns that the session's Links-panel column providers offer.
#pragma once

#include <string>
#include <vector>

#include "ILinksPanelPrefs.h"
#include "PMTypes.h"

namespace host {

struct LinkInfoColumnSource {
  LinksPanelInfoEntry entry;  // the provider's name key and column identifier
  ClassID provider;           // the boss that provides the column
  std::string owner;          // the plug-in that defines that boss ("host" for the host's own)
};

// Every boss of the service kLinkInfoService that carries ILinkInfoProvider,
// in boss order (the host's first, then the plug-ins' in load order); a key
// offered twice counts once, by its first provider. Empty outside a session.
// Main thread only.
std::vector<LinkInfoColumnSource> AvailableLinkInfoColumns();

// The index in `columns` of the column with `key`; -1 when none.
int32 FindLinkInfoColumn(const std::vector<LinkInfoColumnSource>& columns, const PMString& key);

}  // namespace host
