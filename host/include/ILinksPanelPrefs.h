// The Links panel's preferences: the columns that exist (available entries)
// and, in order, those the panel shows as columns and those its link
// information area shows.
#pragma once

#include <vector>

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMRsrcID.h"
#include "PMString.h"

// One column as the preferences list it, named by its key text: the name key
// of the column's provider ("#LinkInfoStatusStr" for the host's Status
// column, "kLinkInfoKorvex", ...). An empty key is no entry.
class VCHOST_API LinksPanelInfoEntry {
 public:
  LinksPanelInfoEntry() = default;
  LinksPanelInfoEntry(PMString key, PMRsrcID identifier) : key_(std::move(key)), identifier_(identifier) {}

  // The key text (not translated).
  PMString GetKey() const { return key_; }
  // The column's identifier, as its provider gives it.
  PMRsrcID GetIdentifier() const { return identifier_; }
  bool IsEmpty() const { return key_.IsEmpty(); }

  friend bool operator==(const LinksPanelInfoEntry& left, const LinksPanelInfoEntry& right) {
    return left.key_ == right.key_ && left.identifier_ == right.identifier_;
  }

 private:
  PMString key_;
  PMRsrcID identifier_;
};

using LinksPanelInfoEntryList = std::vector<LinksPanelInfoEntry>;

// On the session workspace (QuerySessionPreferences); persistent with the
// session data, so what the user shows or hides stays so across restarts.
// The available entries are the columns of every Links-panel column provider
// of the session (kLinkInfoService), the host's first, then the plug-ins' in
// load order; they are not stored. The two shown lists are stored by key and
// may name a column whose plug-in is not loaded now: the panel leaves such an
// entry out and shows it again once its plug-in is back. An index out of range
// gives an empty entry. Main thread only.
class VCHOST_API ILinksPanelPrefs : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ILINKSPANELPREFS;

  // The host's lists for a new installation: the panel shows Name, Status
  // and Page, the information area Name, Status, Page and Size.
  virtual void GetDefaultPanelColumns(LinksPanelInfoEntryList& entries) const = 0;
  virtual void GetDefaultInfoAreaEntries(LinksPanelInfoEntryList& entries) const = 0;
  // Both shown lists back to the host's defaults.
  virtual void ResetToDefaults() = 0;
  // The index of the available entry with `key`; -1 when none.
  virtual int32 FindAvailableEntry(const PMString& key) const = 0;

  virtual int32 GetAvailableEntryCount() const = 0;
  virtual LinksPanelInfoEntry GetNthAvailableEntry(int32 index) const = 0;

  // The panel's columns, in the order shown.
  virtual int32 GetPanelColumnCount() const = 0;
  virtual LinksPanelInfoEntry GetNthPanelColumn(int32 index) const = 0;
  // Replaces the panel's columns by `entries`, in their order; empty entries
  // and repeats of a key are left out. Marks the preferences changed only when
  // the list differs.
  virtual void SetPanelColumns(const LinksPanelInfoEntryList& entries) = 0;

  // The whole lists at once.
  virtual void GetPanelColumns(LinksPanelInfoEntryList& entries) const = 0;
  virtual void GetInfoAreaEntries(LinksPanelInfoEntryList& entries) const = 0;
  virtual void GetAvailableEntries(LinksPanelInfoEntryList& entries) const = 0;

  // The link information area's entries, as for the panel's columns.
  virtual int32 GetInfoAreaEntryCount() const = 0;
  virtual LinksPanelInfoEntry GetNthInfoAreaEntry(int32 index) const = 0;
  virtual void SetInfoAreaEntries(const LinksPanelInfoEntryList& entries) = 0;
};
