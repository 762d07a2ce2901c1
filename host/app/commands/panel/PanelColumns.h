// The Links panel's column lists for vchost: naming columns, reading and
// changing the lists of the session's Links-panel preferences.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "ILinksPanelPrefs.h"
#include "InterfacePtr.h"

namespace vchost_app {

// The session's Links-panel preferences; null outside a session.
InterfacePtr<ILinksPanelPrefs> SessionLinksPanelPrefs();

// The column's name as shown (its key translated).
std::string ColumnName(const LinksPanelInfoEntry& entry);
// "Name, Status, Page"; "none" for an empty list.
std::string ColumnNames(const LinksPanelInfoEntryList& entries);
// [{"key": ..., "name": ...}, ...]
nlohmann::json ColumnsJSON(const LinksPanelInfoEntryList& entries);

// Reads a list of columns as vchost takes it: names or keys separated by
// commas, in order ("Name,Status,Korvex"); the empty text is the empty list.
// False with `error` set for a column not among `available` or one named twice.
bool ParseColumnList(const std::string& text, const LinksPanelInfoEntryList& available, LinksPanelInfoEntryList& columns,
                     std::string& error);

}  // namespace vchost_app
