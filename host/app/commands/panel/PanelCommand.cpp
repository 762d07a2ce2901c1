// vchost panel DOC [--sort COLUMN]: the document's Links panel, a line per
// row with the cell of every column it shows (status, text, tool tip).
// vchost panel --columns: which columns there are and which the panel and its
// link information area show.
#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

#include "CommandText.h"
#include "Commands.h"
#include "IDataBase.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "InterfacePtr.h"
#include "JSONOutput.h"
#include "LinksPanel.h"
#include "OpenDocuments.h"
#include "PanelColumns.h"
#include "UIDList.h"

namespace vchost_app {
namespace {

// The sort column is optional, so an empty --sort value stays distinct from no --sort at all. The
// document stays empty when columns is set.
struct PanelArguments {
  std::string document;
  std::optional<std::string> sortColumn;
  bool columns = false;
};

// Either --columns stands alone, without a word or --sort, or there is exactly one word, the
// document. Nothing is reported here: on false, RunPanelCommand prints one usage message that
// covers both forms.
bool ParsePanelArguments(const CommandArguments& args, PanelArguments& parsed) {
  parsed.columns = args.Has("--columns");
  parsed.sortColumn = args.Value("--sort");
  if (parsed.columns) return args.words.empty() && !parsed.sortColumn;
  if (args.words.size() != 1) return false;
  parsed.document = args.words[0];
  return true;
}

// Reads the three lists from the session's preferences, so no document is needed. Returns the exit
// status: 1 when there are no preferences, else 0.
int PrintColumnSetup(bool json) {
  InterfacePtr<ILinksPanelPrefs> prefs = SessionLinksPanelPrefs();
  if (!prefs) {
    ReportError("panel", "the session has no Links-panel preferences");
    return 1;
  }
  LinksPanelInfoEntryList panel;
  LinksPanelInfoEntryList infoArea;
  LinksPanelInfoEntryList available;
  prefs->GetPanelColumns(panel);
  prefs->GetInfoAreaEntries(infoArea);
  prefs->GetAvailableEntries(available);
  if (json) {
    nlohmann::json offered = ColumnsJSON(available);
    // ColumnsJSON makes one element per entry in the same order, so one index addresses both
    // lists. Only the available columns get the id and plugin.
    for (std::size_t index = 0; index < available.size(); ++index) {
      offered[index]["id"] = available[index].GetIdentifier().id;
      offered[index]["plugin"] = available[index].GetIdentifier().pluginID;
    }
    PrintJSON(nlohmann::json{
        {"panel_columns", ColumnsJSON(panel)}, {"info_columns", ColumnsJSON(infoArea)}, {"available", offered}});
    return 0;
  }
  std::printf("Links panel columns: %s\n", ColumnNames(panel).c_str());
  std::printf("Link info columns: %s\n", ColumnNames(infoArea).c_str());
  std::printf("Available columns:\n");
  for (const LinksPanelInfoEntry& entry : available)
    std::printf("  %s (%s)\n", ColumnName(entry).c_str(), entry.GetKey().GetUTF8String().c_str());
  return 0;
}

const char* KindName(vchost::LinksPanelRow::Kind kind) {
  switch (kind) {
    case vchost::LinksPanelRow::Kind::kResource:
      return "resource";
    case vchost::LinksPanelRow::Kind::kNestedLink:
      return "nested";
    // A plain link leaves the switch for the shared return below, which also gives a value outside
    // the enumeration a name. Without a default, a compiler that checks enum switches can point
    // out a kind added later.
    case vchost::LinksPanelRow::Kind::kLink:
      break;
  }
  return "link";
}

// An empty name stands for a UID that yields no link resource, so a row without a resource can be
// passed in as it is.
std::string NameOf(IDataBase* document, UID resource) {
  InterfacePtr<ILinkResource> found(document, resource, UseDefaultIID());
  return found ? UTF8(found->GetShortName(kTrue)) : std::string();
}

// RowLine tests for this null to leave the link or the resource out of its line.
nlohmann::json OrNull(UID uid) { return uid == kInvalidUID ? nlohmann::json(nullptr) : nlohmann::json(uid); }

// Builds the one report behind both outputs: it is printed as it stands for JSON, while PrintPanel
// reads its text lines back out of it. A key renamed here must therefore be renamed in RowLine and
// CellLine too.
nlohmann::json PanelReport(const std::string& path, IDataBase* document, const vchost::LinksPanel& panel) {
  nlohmann::json columns = nlohmann::json::array();
  for (const vchost::LinksPanelColumn& column : panel.Columns())
    columns.push_back({{"name", column.name}, {"key", column.key}, {"id", column.id}, {"plugin", column.pluginID},
                       {"owner", column.owner}});
  nlohmann::json rows = nlohmann::json::array();
  for (const vchost::LinksPanelRow& row : panel.Rows()) {
    nlohmann::json cells = nlohmann::json::array();
    for (std::size_t index = 0; index < row.cells.size(); ++index) {
      const vchost::LinksPanelCell& cell = row.cells[index];
      // Cells and columns are matched by position, so a row must not have more cells than the
      // panel has columns.
      const vchost::LinksPanelColumn& column = panel.Columns()[index];
      cells.push_back({{"column", column.name}, {"key", column.key}, {"owner", column.owner}, {"status", cell.status},
                       {"plugin", cell.pluginID}, {"text", cell.text}, {"tip", cell.tip}, {"action", cell.hasAction}});
    }
    rows.push_back({{"kind", KindName(row.kind)}, {"link", OrNull(row.link)}, {"resource", OrNull(row.resource)},
                    {"depth", row.depth}, {"name", NameOf(document, row.resource)}, {"cells", cells}});
  }
  return nlohmann::json{{"document", path}, {"columns", columns}, {"rows", rows}};
}

// The text is built by appending: GCC's restrict warning misfires on chained
// concatenations in optimised builds.
std::string RowLine(const nlohmann::json& row) {
  // Depth 0 is indented by 2 spaces and depth 2 by 6. The row is const, so a missing key is not
  // created on access: every key read here must be one that PanelReport writes.
  std::string line(2 + 2 * row["depth"].get<std::size_t>(), ' ');
  line.append(PlainText(row["kind"]));
  if (!row["link"].is_null()) line.append(" ").append(PlainText(row["link"]));
  line.append(" ").append(PlainText(row["name"]));
  if (!row["resource"].is_null()) line.append(" (resource ").append(PlainText(row["resource"])).append(")");
  return line;
}

// The host's own columns show text only; a plug-in's column shows its status
// beside the text, named as such.
std::string CellLine(const nlohmann::json& cell) {
  std::string line("    ");
  line.append(PlainText(cell["column"])).append(": \"").append(PlainText(cell["text"])).append("\"");
  if (cell["owner"] != "host") line.append(" (status ").append(PlainText(cell["status"])).append(")");
  // The tip and the action are converted to their C++ types, which throws if the report holds
  // another type under these keys.
  if (!cell["tip"].get<std::string>().empty()) line.append(", tip \"").append(PlainText(cell["tip"])).append("\"");
  if (cell["action"].get<bool>()) line.append(", clickable");
  return line;
}

void PrintPanel(const nlohmann::json& report) {
  std::printf("%s: %zu row(s)\n", PlainText(report["document"]).c_str(), report["rows"].size());
  for (const nlohmann::json& row : report["rows"]) {
    std::printf("%s\n", RowLine(row).c_str());
    for (const nlohmann::json& cell : row["cells"]) std::printf("%s\n", CellLine(cell).c_str());
  }
}

// The counterpart of ColumnNames for the columns of a built panel, which carry their names ready
// as text. It lists what --sort can choose from in the error message.
std::string ShownColumnNames(const vchost::LinksPanel& panel) {
  std::string names;
  for (const vchost::LinksPanelColumn& column : panel.Columns()) {
    if (!names.empty()) names.append(", ");
    names.append(column.name);
  }
  return names.empty() ? "none" : names;
}

}  // namespace

// Returns the exit status: 2 for wrong arguments or an unknown sort column, 1 when the preferences
// or the document cannot be had, and 0 once the output is printed.
int RunPanelCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  PanelArguments parsed;
  if (!ParsePanelArguments(args, parsed)) {
    ReportError("usage", "panel takes the document file and optionally --sort COLUMN, or --columns alone");
    return 2;
  }
  if (parsed.columns) return PrintColumnSetup(json);
  // The session's own copy: inside a run it shows what earlier commands
  // found and changed, not the file as last saved.
  const CommandDocument opened(session, "panel", parsed.document, vchost::DocumentAccess::kRead);
  IDataBase* document = opened.get();
  if (document == nullptr) return 1;
  int status = 0;
  {
    // The panel lives only in this block, so it is gone before the opened document it was built on
    // is released.
    vchost::LinksPanel panel(document);
    const int32 column = parsed.sortColumn ? panel.FindColumn(*parsed.sortColumn) : -1;
    // Without --sort the first test fails and SortBy is not called, so the rows keep the order the
    // panel gave them. With it, whatever FindColumn returned goes to SortBy, whose false is taken
    // as an unknown column. Sorting has to come before PanelReport, which copies the rows in their
    // current order.
    if (parsed.sortColumn && !panel.SortBy(column)) {
      ReportError("usage",
                  "panel --sort " + *parsed.sortColumn + ": no such column (columns: " + ShownColumnNames(panel) + ")");
      status = 2;
    } else if (json) {
      PrintJSON(PanelReport(parsed.document, document, panel));
    } else {
      PrintPanel(PanelReport(parsed.document, document, panel));
    }
  }
  return status;
}

}  // namespace vchost_app
