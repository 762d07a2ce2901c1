#include "startup/KorvexColumnSetup.h"

#include "ILinksPanelPrefs.h"
#include "KorvexColumnIDs.h"

namespace {

constexpr const char* kStatusColumnKey = "#LinkInfoStatusStr";

// How one shown list stands: whether it holds the Korvex column and, when it
// does not, the index of its last Status entry (-1 for none).
struct ListScan {
  bool present = false;
  int32 statusIndex = -1;
};

// One of the two shown lists, reached through its count and entry operations.
template <class Count, class Entry>
ListScan Scan(Count count, Entry entry) {
  ListScan scan;
  const PMString korvex(korvex_column::kColumnKey);
  const PMString status(kStatusColumnKey);
  for (int32 index = 0; index < count(); ++index) {
    const PMString key = entry(index).GetKey();
    if (key == korvex) {
      scan.present = true;
      break;
    }
    if (key == status) scan.statusIndex = index;
  }
  return scan;
}

// The list's entries with `korvex` directly after the Status entry, or after
// the first entry when there is no Status entry.
template <class Count, class Entry>
LinksPanelInfoEntryList WithKorvex(Count count, Entry entry, const ListScan& scan, const LinksPanelInfoEntry& korvex) {
  const int32 after = scan.statusIndex >= 0 ? scan.statusIndex : 0;
  LinksPanelInfoEntryList entries;
  for (int32 index = 0; index < count(); ++index) {
    entries.push_back(entry(index));
    if (index == after) entries.push_back(korvex);
  }
  return entries;
}

LinksPanelInfoEntry FindAvailableKorvexEntry(const ILinksPanelPrefs& prefs) {
  const PMString korvex(korvex_column::kColumnKey);
  for (int32 index = 0; index < prefs.GetAvailableEntryCount(); ++index) {
    LinksPanelInfoEntry entry = prefs.GetNthAvailableEntry(index);
    if (entry.GetKey() == korvex) return entry;
  }
  return {};
}

}  // namespace

void AddKorvexColumn(ILinksPanelPrefs& prefs) {
  auto panelCount = [&prefs] { return prefs.GetPanelColumnCount(); };
  auto panelEntry = [&prefs](int32 index) { return prefs.GetNthPanelColumn(index); };
  auto infoCount = [&prefs] { return prefs.GetInfoAreaEntryCount(); };
  auto infoEntry = [&prefs](int32 index) { return prefs.GetNthInfoAreaEntry(index); };

  const ListScan panel = Scan(panelCount, panelEntry);
  const ListScan infoArea = Scan(infoCount, infoEntry);
  if (panel.present && infoArea.present) return;
  const LinksPanelInfoEntry korvex = FindAvailableKorvexEntry(prefs);
  if (korvex.IsEmpty()) return;
  if (!panel.present) prefs.SetPanelColumns(WithKorvex(panelCount, panelEntry, panel, korvex));
  if (!infoArea.present) prefs.SetInfoAreaEntries(WithKorvex(infoCount, infoEntry, infoArea, korvex));
}
