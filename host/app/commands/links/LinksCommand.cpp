// vchost links DOC: one row per link of the document, with its resource, its
// state and the Korvex column's cell, whether or not the Links panel shows
// that column.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Commands.h"
#include "IDataBase.h"
#include "IHTTPLinkResourceCache.h"
#include "ISession.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceHandler.h"
#include "ILinkUtils.h"
#include "InterfacePtr.h"
#include "JSONOutput.h"
#include "KorvexColumnIDs.h"
#include "LayoutText.h"
#include "CommandText.h"
#include "LinksPanel.h"
#include "OpenDocuments.h"
#include "StringUtils.h"
#include "UtilsBoss.h"

namespace vchost_app {
namespace {

// ISO 8601 in UTC to the second; null for a time the host never learnt.
nlohmann::json ModifiedText(const IDTime& time) {
  if (time.GetTime() == 0) return nullptr;
  const std::string text = IsoTime(static_cast<std::time_t>(time.ToUnixSeconds()));
  if (text.empty()) return nullptr;
  return text;
}

// The Korvex column's cell of the row; null without the column (the model
// plug-in is not loaded).
nlohmann::json KorvexCell(const vchost::LinksPanel& panel, UID link, UID resource) {
  const int32 column = panel.FindColumn(korvex_column::kColumnKey);
  if (column < 0) return nullptr;
  const vchost::LinksPanelCell cell = panel.Cell(link, resource, column);
  return nlohmann::json{{"status", cell.status}, {"text", cell.text}, {"tip", cell.tip}};
}

// The local file the link's content is read from: the asset cache's file of
// the resource; null when it holds none (nothing fetched yet, the file gone,
// the cache not in use or not the resource's kind).
nlohmann::json LocalFile(IHTTPLinkResourceCache* cache, ILinkResource* resource) {
  if (cache == nullptr || resource == nullptr) return nullptr;
  const IDFile file = cache->GetCachedFile(resource);
  return file.HasPath() ? nlohmann::json(file.GetPath()) : nlohmann::json(nullptr);
}

nlohmann::json LinkRow(ILinkManager& manager, ILinkUtils* utilities, IHTTPLinkResourceCache* cache,
                       const vchost::LinksPanel& panel, IDataBase* document, UID linkUID) {
  InterfacePtr<ILink> link(document, linkUID, UseDefaultIID());
  const UID resourceUID = link ? link->GetResource() : kInvalidUID;
  InterfacePtr<ILinkResource> resource(document, resourceUID, UseDefaultIID());
  nlohmann::json row{{"link", linkUID},
                     {"resource", resourceUID},
                     {"page_item", link ? link->GetObject() : kInvalidUID},
                     {"placed", ItemPlace(document, link ? link->GetObject() : kInvalidUID)},
                     {"status", LinkStatusName(utilities ? utilities->GetLinkStatus(UIDRef(document, linkUID))
                                                     : ILinkUtils::kLinkUnknown)},
                     {"auto_update", link && link->GetAutoUpdate() != 0},
                     {"file", nullptr}};
  if (!resource) {
    row["korvex"] = KorvexCell(panel, linkUID, resourceUID);
    return row;
  }
  const URI uri = resource->GetURI();
  InterfacePtr<ILinkResourceHandler> handler(manager.QueryResourceHandler(resourceUID));
  const UIDRef resourceRef(document, resourceUID);
  row["name"] = UTF8(handler ? handler->GetShortResourceName(resourceRef, uri, kFalse) : resource->GetShortName(kTrue));
  row["long_name"] = UTF8(handler ? handler->GetLongResourceName(resourceRef, uri, kTrue) : resource->GetLongName(kTrue));
  row["uri"] = UTF8(uri.GetURI());
  row["state"] = static_cast<int32>(resource->GetState());
  row["state_name"] = ResourceStateName(resource->GetState());
  row["stamp"] = UTF8(resource->GetStamp());
  row["size"] = resource->GetSize();
  row["modified"] = ModifiedText(resource->GetModificationTime());
  // After the handler was made: it read the resource's information, which
  // names the cached file too.
  row["korvex"] = KorvexCell(panel, linkUID, resourceUID);
  row["file"] = LocalFile(cache, resource.get());
  return row;
}

// The cells of a row of the plain table; the header's are the column names.
std::vector<std::string> PlainCells(const nlohmann::json& row) {
  const nlohmann::json korvex = row.value("korvex", nlohmann::json(nullptr));
  const std::string korvexText = korvex.is_null() ? std::string() : PlainText(korvex["text"]);
  return {PlainText(row["link"]),
          PlainText(row["resource"]),
          PlainText(row["page_item"]),
          PlainText(row["status"]),
          PlainText(row.value("size", nlohmann::json(nullptr))),
          korvexText.empty() ? std::string("-") : vchost::OneLine(korvexText),
          vchost::OneLine(PlainText(row.value("name", nlohmann::json("")))),
          vchost::OneLine(PlainText(row.value("uri", nlohmann::json(""))))};
}

// A table with a row per link and, below each, where it is placed. Only the
// row's texts are held until the table is printed, not its report.
void PrintPlain(const std::vector<std::vector<std::string>>& cells, const std::vector<std::string>& placed) {
  const std::vector<std::string> lines = AlignedRows(cells);
  std::printf("%s\n", lines[0].c_str());
  for (std::size_t index = 1; index < lines.size(); ++index)
    std::printf("%s\n       placed: %s\n", lines[index].c_str(), placed[index - 1].c_str());
}

// One row of the JSON report's "links" array, as PrintJSON would lay it out
// inside the report: each of its lines indented by two levels.
void PrintJSONRow(const nlohmann::json& row, bool first) {
  const std::string text = row.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string indented = first ? "\n    " : ",\n    ";
  indented.reserve(text.size() + text.size() / 8 + 8);
  for (const char character : text) {
    indented += character;
    if (character == '\n') indented += "    ";
  }
  std::fwrite(indented.data(), 1, indented.size(), stdout);
}

}  // namespace

int RunLinksCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  if (args.words.size() != 1) {
    ReportError("usage", "links takes one argument: the document file");
    return 2;
  }
  const CommandDocument opened(session, "links", args.words[0], vchost::DocumentAccess::kRead);
  IDataBase* document = opened.get();
  if (document == nullptr) return 1;
  InterfacePtr<ILinkManager> manager = LinkManagerOf(document);
  InterfacePtr<ILinkUtils> utilities(UtilsBoss::QueryUtils<ILinkUtils>());
  InterfacePtr<IHTTPLinkResourceCache> cache(GetExecutionContextSession(), UseDefaultIID());
  const vchost::LinksPanel panel(document, vchost::LinksPanel::ColumnSet::kAvailable);
  std::vector<UID> links;
  UIDList resources(document);
  if (manager) manager->QueryResources(LinkResourceQuery(), resources);
  for (UID resource : resources.UIDs()) {
    UIDList ofResource(document);
    manager->GetLinksOfResource(resource, ofResource);
    for (UID link : ofResource.UIDs()) links.push_back(link);
  }
  // In the order the links were made. Each row is printed as soon as it is
  // made: at ten thousand links the rows held together would be most of the
  // command's memory.
  std::sort(links.begin(), links.end());
  if (json) {
    std::printf("{\n  \"links\": [");
    for (std::size_t index = 0; index < links.size(); ++index) {
      PrintJSONRow(LinkRow(*manager, utilities.get(), cache.get(), panel, document, links[index]), index == 0);
    }
    std::printf(links.empty() ? "]\n}\n" : "\n  ]\n}\n");
  } else if (links.empty()) {
    std::printf("No links.\n");
  } else {
    std::vector<std::vector<std::string>> cells{{"LINK", "RESOURCE", "PAGE ITEM", "STATUS", "SIZE", "KORVEX", "NAME", "URI"}};
    std::vector<std::string> placed;
    for (UID link : links) {
      const nlohmann::json row = LinkRow(*manager, utilities.get(), cache.get(), panel, document, link);
      cells.push_back(PlainCells(row));
      placed.push_back(ItemPlaceText(row["placed"]));
    }
    PrintPlain(cells, placed);
  }
  return 0;
}

}  // namespace vchost_app
