/*
 * Turns the Links panel's column entries into text and JSON, and reads a typed list back into
 * entries. ParseColumnList cuts the text at its commas and passes each piece to FindColumn, which
 * compares it with an entry's raw key and with its translated name.
 */
#include "PanelColumns.h"

#include "Preferences.h"

namespace vchost_app {
namespace {

// The available entry whose translated name or key is `word`; an empty entry when none.
LinksPanelInfoEntry FindColumn(const std::string& word, const LinksPanelInfoEntryList& available) {
  for (const LinksPanelInfoEntry& entry : available) {
    if (entry.GetKey().GetUTF8String() == word || ColumnName(entry) == word) return entry;
  }
  return {};
}

}  // namespace

InterfacePtr<ILinksPanelPrefs> SessionLinksPanelPrefs() {
  return InterfacePtr<ILinksPanelPrefs>(QuerySessionPreferences<ILinksPanelPrefs>());
}

std::string ColumnName(const LinksPanelInfoEntry& entry) {
  // Translate works in place, so it is given a copy and the entry keeps its key for comparing and
  // printing.
  PMString name = entry.GetKey();
  name.Translate();
  return name.GetUTF8String();
}

std::string ColumnNames(const LinksPanelInfoEntryList& entries) {
  std::string names;
  for (const LinksPanelInfoEntry& entry : entries) {
    if (!names.empty()) names.append(", ");
    names.append(ColumnName(entry));
  }
  return names.empty() ? "none" : names;
}

nlohmann::json ColumnsJSON(const LinksPanelInfoEntryList& entries) {
  nlohmann::json list = nlohmann::json::array();
  for (const LinksPanelInfoEntry& entry : entries)
    list.push_back({{"key", entry.GetKey().GetUTF8String()}, {"name", ColumnName(entry)}});
  return list;
}

bool ParseColumnList(const std::string& text, const LinksPanelInfoEntryList& available, LinksPanelInfoEntryList& columns,
                     std::string& error) {
  columns.clear();
  if (text.empty()) return true;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string word = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // Pieces are not trimmed: "Name, Status" looks up " Status" with its leading space.
    const LinksPanelInfoEntry entry = FindColumn(word, available);
    if (entry.IsEmpty()) {
      error = "no column " + word + " (columns: " + ColumnNames(available) + ")";
      return false;
    }
    // Keys are compared, not the typed words, so a column given once by name and once by key still
    // counts as named twice.
    for (const LinksPanelInfoEntry& earlier : columns) {
      if (earlier.GetKey() == entry.GetKey()) {
        error = "the column " + word + " is named twice";
        return false;
      }
    }
    columns.push_back(entry);
    if (comma == std::string::npos) return true;
    // After a trailing comma, start equals the text's length; substr then gives an empty word,
    // which is looked up like the others.
    start = comma + 1;
  }
}

}  // namespace vchost_app
