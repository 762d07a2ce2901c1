// The Links panel of one document: a row per link, per resource that
// groups several links, and per nested link; the columns the Links-panel
// preferences show (ILinksPanelPrefs), each from its link-info provider.
// This is the host's own runtime API (vchost and tests), not part of what
// plug-ins call; plug-ins contribute columns as ILinkInfoProvider.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "PMTypes.h"
#include "UIDList.h"

class IDataBase;

namespace vchost {

struct LinksPanelColumn {
  std::string key;    // the provider's name key
  std::string name;   // the key translated
  int32 id = 0;       // the column identifier: resource ID ...
  uint32 pluginID = 0;  // ... and the plug-in it belongs to
  std::string owner;  // the plug-in that provides the column
  int32 minimumWidth = 0;
};

struct LinksPanelCell {
  int32 status = 0;     // the status picture's resource ID ...
  uint32 pluginID = 0;  // ... in this plug-in
  std::string text;     // translated
  std::string tip;      // translated; empty: none
  bool hasAction = false;
};

struct LinksPanelRow {
  enum class Kind { kLink, kResource, kNestedLink };
  Kind kind = Kind::kLink;
  UID link = kInvalidUID;      // kInvalidUID for a resource row
  UID resource = kInvalidUID;  // kInvalidUID when the link's resource is gone
  int32 depth = 0;             // 0 for rows of the document, 1 under a resource or link row, ...
  std::vector<LinksPanelCell> cells;  // one per column, in column order
};

// Main thread only. Rows are computed from the document's links whenever
// they are asked for, so the panel never shows stale cells.
class VCHOST_API LinksPanel {
 public:
  enum class ClickResult { kActed, kNoAction, kNoSuchCell };
  // kShown: the columns of the preferences' panel list, in its order, leaving
  // out entries no loaded provider offers (what the user sees). kAvailable:
  // every column on offer, the host's first (for reports that read a column
  // whether or not the panel shows it).
  enum class ColumnSet { kShown, kAvailable };

  // Attaches the providers of those columns to `document`.
  explicit LinksPanel(IDataBase* document, ColumnSet columns = ColumnSet::kShown);
  ~LinksPanel();  // detaches them
  LinksPanel(const LinksPanel&) = delete;
  LinksPanel& operator=(const LinksPanel&) = delete;

  // In the order shown (kShown) or offered (kAvailable).
  const std::vector<LinksPanelColumn>& Columns() const;
  // The index of the column whose translated name or key is `name`; -1 when none.
  int32 FindColumn(const std::string& name) const;

  // Rows in display order: a resource's group row before its links, a
  // link's nested links after it, siblings in document order unless SortBy
  // chose a column.
  std::vector<LinksPanelRow> Rows() const;
  // The cell of column `column` for the row (link, resource), either of which
  // may be kInvalidUID; an empty cell for a column that does not exist.
  LinksPanelCell Cell(UID link, UID resource, int32 column) const;
  // Sorts siblings by the column's comparison (groups stay together); false
  // for a column that does not exist. A stable sort: equal rows keep their order.
  bool SortBy(int32 column, bool ascending = true);

  // Clicks the cell of column `column` in the row (link, resource), with the
  // Option/Alt key held or not: a cell with an action performs it, else a
  // column that takes single clicks gets one.
  ClickResult Click(UID link, UID resource, int32 column, bool optionAlt);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Has every Links-panel column provider read what it shows of `resources`
// (link resources of one document): the information a plug-in derives from
// a resource and keeps with it (ILinkInfoProvider::ReadResourceInformation),
// which its resource handler reads too when the host makes it. The host
// calls it where its Links panel reads: on opening a document, when a
// resource's state, stamp or URI is updated, after undo and redo, and when a
// panel starts showing a document; a program uses the information as read,
// never reading it itself. Cheap for resources read already. Main thread only.
VCHOST_API void ReadResourceInformation(const UIDList& resources);
// Every link resource of `document`; nothing for null.
VCHOST_API void ReadResourceInformation(IDataBase* document);

}  // namespace vchost
