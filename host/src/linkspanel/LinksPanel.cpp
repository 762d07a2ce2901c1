/*
 * Shows the links of one document as rows and columns. The constructor creates one provider object
 * for each chosen column and attaches it to the document; the destructor detaches them. Rows, Cell
 * and Click then address those same providers by column index. SortBy only records the wanted
 * order, and Rows applies it the next time it builds the list. Nothing about rows is cached, so a
 * caller must ask for Rows again to see a changed document.
 */
#include "LinksPanel.h"

#include <algorithm>

#include "IDThreading.h"
#include "IDataBase.h"
#include "ILinkInfoProvider.h"
#include "ILinkManager.h"
#include "ILinksPanelPrefs.h"
#include "InterfacePtr.h"
#include "Preferences.h"
#include "UIDList.h"
#include "UIDRef.h"
#include "linkspanel/LinkInfoColumnCatalog.h"
#include "linkspanel/LinksPanelTree.h"
#include "linkspanel/ScopedOptionAltKey.h"
#include "objectmodel/Boss.h"
#include "session/Session.h"

namespace vchost {

struct LinksPanel::State {
  IDataBase* document = nullptr;  // not owned: the caller keeps the document open while the panel lives
  // Runs parallel to `columns`: index i in both is the same column. The constructor appends to
  // both or to neither, so the range checks on `providers` hold for `columns` too.
  std::vector<InterfacePtr<ILinkInfoProvider>> providers;
  std::vector<LinksPanelColumn> columns;
  // Index into `providers`; -1 leaves the rows in the order the tree was built.
  int32 sortColumn = -1;
  bool ascending = true;
};

namespace {

// The translated text of `text`.
std::string Shown(PMString text) {
  text.Translate();
  return text.GetUTF8String();
}

// `key` keeps the untranslated text, because Shown translates its own copy of `name`. Callers can
// therefore find a column by a key that does not change with the locale.
LinksPanelColumn DescribeColumn(ILinkInfoProvider& provider, const std::string& owner) {
  LinksPanelColumn column;
  PMString name = provider.GetColumnName();
  column.key = name.GetUTF8String();
  column.name = Shown(name);
  const PMRsrcID id = provider.GetColumnIdentifier();
  column.id = id.id;
  column.pluginID = id.pluginID;
  column.owner = owner;
  column.minimumWidth = provider.GetMinimumWidth();
  return column;
}

LinksPanelCell DescribeCell(ILinkInfoProvider& provider, const UIDRef& link, const UIDRef& resource) {
  LinksPanelCell cell;
  const PMRsrcID status = provider.GetInfoStatus(link, resource);
  cell.status = status.id;
  cell.pluginID = status.pluginID;
  cell.text = Shown(provider.GetInfoText(link, resource));
  cell.tip = Shown(provider.GetToolTip(link, resource));
  cell.hasAction = provider.CanDoAction(link, resource) != kFalse;
  return cell;
}

// Writes each node before its children, so a parent's row comes directly above its subtree. A
// resource node with two links, the first holding a nested link, gives depths 0, 1, 2, 1.
void Flatten(const std::vector<host::LinksPanelNode>& nodes, int32 depth, std::vector<LinksPanelRow>& rows) {
  for (const host::LinksPanelNode& node : nodes) {
    LinksPanelRow row;
    row.kind = node.kind;
    row.link = node.link;
    row.resource = node.resource;
    row.depth = depth;
    rows.push_back(std::move(row));
    Flatten(node.children, depth + 1, rows);
  }
}

// The sources of the columns to show, in order.
std::vector<host::LinkInfoColumnSource> ChosenColumns(LinksPanel::ColumnSet choice) {
  std::vector<host::LinkInfoColumnSource> available = host::AvailableLinkInfoColumns();
  if (choice == LinksPanel::ColumnSet::kAvailable) return available;
  std::vector<host::LinkInfoColumnSource> shown;
  InterfacePtr<ILinksPanelPrefs> prefs(QuerySessionPreferences<ILinksPanelPrefs>());
  // Without preferences there are no chosen columns, which differs from kAvailable: the panel then
  // shows none.
  if (!prefs) return shown;
  LinksPanelInfoEntryList entries;
  prefs->GetPanelColumns(entries);
  for (const LinksPanelInfoEntry& entry : entries) {
    // The order is that of the preferences, not of `available`. An entry whose key matches no
    // available column is skipped, for instance when its provider is not loaded.
    const int32 index = host::FindLinkInfoColumn(available, entry.GetKey());
    if (index >= 0) shown.push_back(available[static_cast<std::size_t>(index)]);
  }
  return shown;
}

}  // namespace

LinksPanel::LinksPanel(IDataBase* document, ColumnSet columns) : state_(std::make_unique<State>()) {
  VC_ASSERT_MAIN_THREAD();
  state_->document = document;
  host::Session* session = host::Session::Current();
  // Without a session the panel keeps no columns, so SortBy returns false and Click returns
  // kNoSuchCell for every index.
  if (session == nullptr) return;
  for (const host::LinkInfoColumnSource& source : ChosenColumns(columns)) {
    host::Boss* boss = session->Registry().NewBoss(source.provider);
    if (boss == nullptr) continue;
    InterfacePtr<ILinkInfoProvider> provider(boss, UseDefaultIID());
    // Gives up the creator's reference from NewBoss. `provider` holds its own, so the boss lives
    // on; if the interface was not found, this was the last reference.
    boss->Release();
    if (!provider) continue;
    state_->columns.push_back(DescribeColumn(*provider, source.owner));
    provider->AttachToDocument(document);
    state_->providers.push_back(std::move(provider));
  }
  // A panel that starts showing the document has what it shows of its
  // resources read, those made since it was opened among them.
  ReadResourceInformation(document);
}

LinksPanel::~LinksPanel() {
  // Runs before `state_` is destroyed, so each provider is still alive when it is told to detach.
  for (InterfacePtr<ILinkInfoProvider>& provider : state_->providers) provider->DetachFromDocument(state_->document);
}

const std::vector<LinksPanelColumn>& LinksPanel::Columns() const { return state_->columns; }

// Accepts the translated name or the untranslated key and returns the first column that matches
// either, or -1.
int32 LinksPanel::FindColumn(const std::string& name) const {
  for (std::size_t index = 0; index < state_->columns.size(); ++index) {
    if (state_->columns[index].name == name || state_->columns[index].key == name) return static_cast<int32>(index);
  }
  return -1;
}

std::vector<LinksPanelRow> LinksPanel::Rows() const {
  VC_ASSERT_MAIN_THREAD();
  std::vector<host::LinksPanelNode> tree = host::BuildLinksPanelTree(state_->document);
  if (state_->sortColumn >= 0) {
    ILinkInfoProvider& provider = *state_->providers[static_cast<std::size_t>(state_->sortColumn)];
    // Sorting has to come before flattening: siblings are ordered within their parent, whereas
    // sorting the flat rows would part children from the row they belong to.
    host::SortLinksPanelTree(tree, state_->document, provider, state_->ascending);
  }
  std::vector<LinksPanelRow> rows;
  Flatten(tree, 0, rows);
  for (LinksPanelRow& row : rows) {
    const UIDRef link(state_->document, row.link);
    const UIDRef resource(state_->document, row.resource);
    for (InterfacePtr<ILinkInfoProvider>& provider : state_->providers)
      row.cells.push_back(DescribeCell(*provider, link, resource));
  }
  return rows;
}

LinksPanelCell LinksPanel::Cell(UID link, UID resource, int32 column) const {
  VC_ASSERT_MAIN_THREAD();
  if (column < 0 || column >= static_cast<int32>(state_->providers.size())) return {};
  return DescribeCell(*state_->providers[static_cast<std::size_t>(column)], UIDRef(state_->document, link),
                      UIDRef(state_->document, resource));
}

// A refused column leaves the earlier sort order in place.
bool LinksPanel::SortBy(int32 column, bool ascending) {
  if (column < 0 || column >= static_cast<int32>(state_->providers.size())) return false;
  state_->sortColumn = column;
  state_->ascending = ascending;
  return true;
}

LinksPanel::ClickResult LinksPanel::Click(UID link, UID resource, int32 column, bool optionAlt) {
  VC_ASSERT_MAIN_THREAD();
  if (column < 0 || column >= static_cast<int32>(state_->providers.size())) return ClickResult::kNoSuchCell;
  ILinkInfoProvider& provider = *state_->providers[static_cast<std::size_t>(column)];
  const UIDRef linkRef(state_->document, link);
  const UIDRef resourceRef(state_->document, resource);
  // Must precede CanDoAction as well as DoAction, since a provider may ask IsOptionAltKeyPressed
  // in either. The earlier key state returns on every way out of the method.
  host::ScopedOptionAltKey keys(optionAlt);
  // The cell's own action takes precedence; the single-click action is tried only when the
  // provider declines this link and resource.
  if (provider.CanDoAction(linkRef, resourceRef) != kFalse) {
    provider.DoAction(linkRef, resourceRef);
    return ClickResult::kActed;
  }
  if (provider.CanDoSingleClickAction() != kFalse) {
    provider.DoSingleClickAction(linkRef, resourceRef);
    return ClickResult::kActed;
  }
  return ClickResult::kNoAction;
}

}  // namespace vchost
