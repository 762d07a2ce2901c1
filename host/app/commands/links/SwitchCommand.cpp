// vchost switch DOC (--high|--low) LINK... | switch DOC --alt LINK: selects
// the named links whose Korvex cells offer the switch in the document's Links
// panel and clicks one of those cells, as a designer switches the resolution
// of several assets at once: one switch command for all of them, one step of
// the document's history (--alt clicks the one cell with the Option/Alt key
// held, which switches every asset of the document at that resolution); lets
// the update that follows finish, and prints what was switched and what was
// downloaded.
// Every resource a click was to switch (with --alt the whole batch) that
// stayed at its resolution is printed as not switched and fails the command.
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Commands.h"
#include "CommandText.h"
#include "GoneCachedFiles.h"
#include "ErrorUtils.h"
#include "HostActions.h"
#include "IDataBase.h"
#include "IHTTPLinkResourceCache.h"
#include "IKorvexFacade.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceInfo.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "JSONOutput.h"
#include "KorvexColumnIDs.h"
#include "LinksPanel.h"
#include "OpenDocuments.h"
#include "StringUtils.h"
#include "UIDList.h"
#include "UtilsBoss.h"
#include "DocumentLinksArguments.h"

namespace vchost_app {
namespace {

enum class Direction { kHigh, kLow, kAlt };

struct SwitchArguments {
  std::string document;
  std::optional<Direction> direction;
  std::vector<UID> links;
};

// False with `why` set on bad usage.
bool ParseSwitchArguments(const CommandArguments& args, SwitchArguments& parsed, std::string& why) {
  DocumentLinksArguments words;
  if (!ParseDocumentLinksArguments(args, {"--high", "--low", "--alt"}, words, why)) return false;
  if (words.document.empty() || !words.mode || words.links.empty()) {
    why = "switch takes the document file, --high, --low or --alt, and link UIDs";
    return false;
  }
  const Direction direction = *words.mode == "--high" ? Direction::kHigh
                              : *words.mode == "--low" ? Direction::kLow
                                                       : Direction::kAlt;
  if (direction == Direction::kAlt && words.links.size() != 1) {
    why = "switch --alt clicks the cell of one link";
    return false;
  }
  parsed = SwitchArguments{words.document, direction, words.links};
  return true;
}

// What one http resource of the document is before and after the clicks.
struct ResourceView {
  std::string name;
  int32 resolution = 0;
  bool korvexAsset = false;  // what an Option/Alt-click switches along with the clicked one
  std::string cachedFile;  // the cache file for its resolution; empty without one
};

class SwitchSession {
 public:
  SwitchSession(IDataBase* document, ILinkManager& manager) : document_(document), manager_(manager) {}

  // Every http resource, by its information as the host read it for its
  // Links panel.
  // The cache file is looked up only for the resources `withFile` names
  // (those whose resolution changed): the others' are never printed. With
  // `only`, just those resources are looked at (the others cannot switch).
  template <class WithFile>
  std::map<UID, ResourceView> Look(const WithFile& withFile, const std::set<UID>* only) const {
    std::map<UID, ResourceView> views;
    UIDList resources(document_);
    if (only == nullptr) {
      manager_.QueryResources(LinkResourceQuery(), resources);
    } else {
      for (UID uid : *only)
        if (manager_.IsResource(uid)) resources.Append(uid);
    }
    InterfacePtr<IHTTPLinkResourceCache> cache(GetExecutionContextSession(), UseDefaultIID());
    for (UID uid : resources.UIDs()) {
      InterfacePtr<ILinkResourceInfo> info(document_, uid, UseDefaultIID());
      InterfacePtr<ILinkResource> resource(document_, uid, UseDefaultIID());
      if (!info || !resource) continue;
      if (!info->IsHTTP()) continue;
      ResourceView view{UTF8(resource->GetShortName(kTrue)), info->GetResolution(), info->IsKorvexAsset() != kFalse, {}};
      if (cache && withFile(uid, view)) view.cachedFile = cache->GetCachedFile(resource.get()).GetPath();
      views.emplace(uid, std::move(view));
    }
    return views;
  }

  UID ResourceOf(UID link) const { return manager_.GetResourceOfLink(link); }

 private:
  IDataBase* document_;  // not owned: open for the whole command
  ILinkManager& manager_;
};

// The cache files that the cache holds now of the renditions the resources
// `views` names could switch to (each one's other resolution; both for one
// not decided yet): a file the switch then shows that is not among them was
// downloaded by it. The cache answers for each resolution's list at once.
std::set<std::string> CachedFilesOf(IDataBase* document, const std::map<UID, ResourceView>& views) {
  std::set<std::string> files;
  InterfacePtr<IHTTPLinkResourceCache> cache(GetExecutionContextSession(), UseDefaultIID());
  if (!cache || !cache->IsInitialized()) return files;
  std::vector<InterfacePtr<ILinkResource>> held;
  std::vector<ILinkResource*> toHigh;
  std::vector<ILinkResource*> toLow;
  for (const auto& [uid, view] : views) {
    InterfacePtr<ILinkResource> resource(document, uid, UseDefaultIID());
    if (!resource) continue;
    if (view.resolution != ILinkResourceInfo::kResolutionHigh) toHigh.push_back(resource.get());
    if (view.resolution != ILinkResourceInfo::kResolutionLow) toLow.push_back(resource.get());
    held.push_back(std::move(resource));
  }
  const auto add = [&cache, &files](const std::vector<ILinkResource*>& resources, int32 resolution) {
    if (resources.empty()) return;
    std::vector<IDFile> found;
    std::vector<bool> cached;
    cache->FindCacheFilesAtResolution(resources, resolution, found, cached);
    for (std::size_t index = 0; index < found.size(); ++index)
      if (cached[index]) files.insert(found[index].GetPath());
  };
  add(toHigh, ILinkResourceInfo::kResolutionHigh);
  add(toLow, ILinkResourceInfo::kResolutionLow);
  return files;
}

// The Korvex column's statuses whose cells switch: low offers high, high offers low.
bool Offers(Direction direction, int32 status) {
  switch (direction) {
    case Direction::kHigh:
      return status == korvex_column::kLowRes;
    case Direction::kLow:
      return status == korvex_column::kHighRes;
    case Direction::kAlt:
      break;
  }
  return status == korvex_column::kLowRes || status == korvex_column::kHighRes;
}

struct SwitchReport {
  nlohmann::json clicked = nlohmann::json::array();
  nlohmann::json skipped = nlohmann::json::array();
  nlohmann::json switched = nlohmann::json::array();
  nlohmann::json notSwitched = nlohmann::json::array();
  int downloads = 0;
};

// The resources a click on `resource`'s cell is to switch: that one, and with
// the Option/Alt key every Korvex asset at its resolution, as the Links panel
// takes them.
void AddToSwitch(UID resource, bool alt, const std::map<UID, ResourceView>& before, std::set<UID>& toSwitch) {
  toSwitch.insert(resource);
  const auto clicked = before.find(resource);
  if (!alt || clicked == before.end()) return;
  for (const auto& [uid, view] : before)
    if (view.korvexAsset && view.resolution == clicked->second.resolution) toSwitch.insert(uid);
}

// Every resource that was to be switched is reported: switched, or not.
void CompareViews(const std::map<UID, ResourceView>& before, const std::map<UID, ResourceView>& after,
                  const std::set<std::string>& filesBefore, const std::set<UID>& toSwitch, SwitchReport& report) {
  for (const auto& [uid, view] : after) {
    const auto earlier = before.find(uid);
    if (earlier == before.end()) continue;
    if (earlier->second.resolution == view.resolution) {
      if (toSwitch.count(uid) != 0)
        report.notSwitched.push_back({{"resource", uid}, {"name", view.name}, {"resolution", ResolutionName(view.resolution)}});
      continue;
    }
    const bool downloaded = !view.cachedFile.empty() && filesBefore.count(view.cachedFile) == 0;
    if (downloaded) ++report.downloads;
    report.switched.push_back({{"resource", uid},
                               {"name", view.name},
                               {"from", ResolutionName(earlier->second.resolution)},
                               {"to", ResolutionName(view.resolution)},
                               {"downloaded", downloaded},
                               {"file", view.cachedFile.empty() ? nlohmann::json(nullptr) : nlohmann::json(view.cachedFile)}});
  }
}

// Why `resource` stayed at its resolution, as far as its state tells: what
// the check at the other resolution found, else that rendition's fetch
// failed, with what failed when the connector knows it.
std::string WhyNotSwitched(IDataBase* document, UID resource, const std::string& resolution) {
  InterfacePtr<ILinkResource> found(document, resource, UseDefaultIID());
  const std::string other = resolution == "low" ? "high-resolution original" : "low-resolution rendition";
  switch (found ? found->GetState() : ILinkResource::kMissing) {
    case ILinkResource::kMissing:
      return "the service has no such asset (missing)";
    case ILinkResource::kInaccessible:
      return "the service refused access to it";
    case ILinkResource::kServerError:
      return "the service failed to answer its check";
    default:
      break;
  }
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  const std::string why = facade ? facade->GetSwitchFailure(UIDRef(document, resource)) : std::string();
  return "its " + other + " could not be fetched" + (why.empty() ? std::string() : ": " + why);
}

void PrintReport(const SwitchReport& report) {
  for (const nlohmann::json& click : report.clicked)
    std::printf("Clicked the Korvex cell of link %s (\"%s\").\n", PlainText(click["link"]).c_str(),
                vchost::OneLine(PlainText(click["text"])).c_str());
  for (const nlohmann::json& skip : report.skipped)
    std::printf("Skipped link %s: its Korvex cell (\"%s\", status %s) offers no such switch.\n",
                PlainText(skip["link"]).c_str(), vchost::OneLine(PlainText(skip["text"])).c_str(),
                PlainText(skip["status"]).c_str());
  for (const nlohmann::json& entry : report.switched) {
    std::string how = entry["downloaded"].get<bool>() ? "downloaded " + PlainText(entry["file"])
                      : entry["file"].is_null()       ? std::string("nothing in the cache")
                                                      : "taken from the cache";
    std::printf("Switched resource %s (%s) from %s to %s resolution: %s.\n", PlainText(entry["resource"]).c_str(),
                vchost::OneLine(PlainText(entry["name"])).c_str(), PlainText(entry["from"]).c_str(),
                PlainText(entry["to"]).c_str(), vchost::OneLine(how).c_str());
  }
  for (const nlohmann::json& entry : report.notSwitched)
    std::printf("Not switched: resource %s (%s) stays at %s resolution: %s.\n", PlainText(entry["resource"]).c_str(),
                vchost::OneLine(PlainText(entry["name"])).c_str(), PlainText(entry["resolution"]).c_str(),
                vchost::OneLine(PlainText(entry.value("reason", nlohmann::json("")))).c_str());
  std::printf("%zu resource(s) switched, %d downloaded.\n", report.switched.size(), report.downloads);
}

int Fail(const std::string& why) {
  ReportError("switch", why);
  return 1;
}

// Empty when every named link is a link of the document; else why not.
std::string WhyNotLinks(ILinkManager& manager, const SwitchArguments& parsed) {
  for (UID link : parsed.links) {
    InterfacePtr<ILink> found(manager.QueryLinkByUID(link));
    if (!found) return std::to_string(link) + " is not a link of " + parsed.document;
  }
  return {};
}

// The cell of `column` in the row (link, resource), and its report entry.
std::pair<vchost::LinksPanelCell, nlohmann::json> CellEntry(const vchost::LinksPanel& panel, int32 column, UID link,
                                                            UID resource) {
  const vchost::LinksPanelCell cell = panel.Cell(link, resource, column);
  return std::make_pair(cell, nlohmann::json{{"link", link}, {"resource", resource}, {"status", cell.status}, {"text", cell.text}});
}

// The named links whose cells offer the switch, one per resource (a later
// link of a resource already chosen would offer nothing once it is
// switched); each reported as clicked, with what it is to switch added to
// `toSwitch`. `isChosen` says which of the named links were.
std::vector<UID> ChooseLinks(const vchost::LinksPanel& panel, int32 column, const SwitchSession& links,
                             const SwitchArguments& parsed, const std::map<UID, ResourceView>& before,
                             std::vector<bool>& isChosen, SwitchReport& report, std::set<UID>& toSwitch) {
  std::vector<UID> chosen;
  std::set<UID> chosenResources;
  isChosen.assign(parsed.links.size(), false);
  for (std::size_t index = 0; index < parsed.links.size(); ++index) {
    const UID link = parsed.links[index];
    const UID resource = links.ResourceOf(link);
    const auto [cell, entry] = CellEntry(panel, column, link, resource);
    if (!Offers(*parsed.direction, cell.status) || !cell.hasAction || !chosenResources.insert(resource).second) continue;
    isChosen[index] = true;
    chosen.push_back(link);
    report.clicked.push_back(entry);
    AddToSwitch(resource, parsed.direction == Direction::kAlt, before, toSwitch);
  }
  return chosen;
}

// The chosen links selected (without Option/Alt), a click on the first one's
// cell switches them all in one command.
void ClickFirst(vchost::LinksPanel& panel, int32 column, IDataBase* document, const SwitchSession& links,
                const std::vector<UID>& chosen, bool alt) {
  if (!alt) vchost::Actions::SetContext(document, chosen);
  panel.Click(chosen.front(), links.ResourceOf(chosen.front()), column, alt);
  if (!alt) vchost::Actions::SetContext(nullptr, {});
  // A switch that failed leaves the global error for its caller, here.
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}

// Clicks the Korvex cells of the named links that offer the switch, in the
// document's Links panel, and reports the others as skipped, as their cells
// show after the click; false when the panel has no Korvex column.
bool ClickOfferingCells(IDataBase* document, const SwitchSession& links, const SwitchArguments& parsed,
                        const std::map<UID, ResourceView>& before, SwitchReport& report, std::set<UID>& toSwitch) {
  vchost::LinksPanel panel(document, vchost::LinksPanel::ColumnSet::kAvailable);
  const int32 column = panel.FindColumn(korvex_column::kColumnKey);
  if (column < 0) return false;
  std::vector<bool> isChosen;
  const std::vector<UID> chosen = ChooseLinks(panel, column, links, parsed, before, isChosen, report, toSwitch);
  if (!chosen.empty()) ClickFirst(panel, column, document, links, chosen, parsed.direction == Direction::kAlt);
  for (std::size_t index = 0; index < parsed.links.size(); ++index) {
    const UID link = parsed.links[index];
    if (!isChosen[index]) report.skipped.push_back(CellEntry(panel, column, link, links.ResourceOf(link)).second);
  }
  return true;
}

// The report's "not switched" entries, each with why it stayed.
void ExplainNotSwitched(IDataBase* document, SwitchReport& report) {
  for (nlohmann::json& entry : report.notSwitched)
    entry["reason"] = WhyNotSwitched(document, entry["resource"].get<UID>(), entry["resolution"].get<std::string>());
}

void PrintJSONReport(const std::string& document, const SwitchReport& report) {
  PrintJSON(nlohmann::json{{"document", document},
                           {"clicked", report.clicked},
                           {"skipped", report.skipped},
                           {"switched", report.switched},
                           {"not_switched", report.notSwitched},
                           {"downloaded", report.downloads}});
}

}  // namespace

int RunSwitchCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  SwitchArguments parsed;
  std::string why;
  if (!ParseSwitchArguments(args, parsed, why)) {
    ReportError("usage", why);
    return 2;
  }
  std::string error;
  IDataBase* document = UseDocument(session, parsed.document, error, vchost::DocumentAccess::kChange, false);
  if (document == nullptr) return Fail(error);
  InterfacePtr<ILinkManager> manager = LinkManagerOf(document);
  if (!manager) return Fail(parsed.document + " has no link manager");
  if (const std::string stray = WhyNotLinks(*manager, parsed); !stray.empty()) return Fail(stray);
  FetchGoneCachedFiles(document);  // the files the switch compares against
  const SwitchSession links(document, *manager);
  // Without Option/Alt only the named links' resources can switch: the views
  // need not cover the whole document.
  std::set<UID> named;
  for (UID link : parsed.links) named.insert(links.ResourceOf(link));
  const std::set<UID>* looked = parsed.direction == Direction::kAlt ? nullptr : &named;
  const std::map<UID, ResourceView> before = links.Look([](UID, const ResourceView&) { return false; }, looked);
  const std::set<std::string> filesBefore = CachedFilesOf(document, before);

  SwitchReport report;
  std::set<UID> toSwitch;
  if (!ClickOfferingCells(document, links, parsed, before, report, toSwitch))
    return Fail("the Links panel has no Korvex column (is the VarnelConnector plug-in loaded?)");
  // Whatever the switch left to the main loop finishes first.
  session.RunUntilIdle();
  const auto changed = [&before](UID uid, const ResourceView& view) {
    const auto earlier = before.find(uid);
    return earlier != before.end() && earlier->second.resolution != view.resolution;
  };
  CompareViews(before, links.Look(changed, looked), filesBefore, toSwitch, report);
  ExplainNotSwitched(document, report);
  if (!SaveIfChanged(session, document, error)) return Fail(error);
  if (json) {
    PrintJSONReport(parsed.document, report);
  } else {
    PrintReport(report);
  }
  return report.notSwitched.empty() ? 0 : 1;
}

}  // namespace vchost_app
