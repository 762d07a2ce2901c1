// vchost menu: choose a menu action of the plug-ins as a user would, in the
// context of an open document and a selection of its links, or list every
// action with its state.
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CommandText.h"
#include "Commands.h"
#include "HostActions.h"
#include "IActionStateList.h"
#include "IDataBase.h"
#include "IHTTPLinkResourceCache.h"
#include "ISession.h"
#include "IVCProperties.h"
#include "ILinkManager.h"
#include "IdentifierText.h"
#include "InterfacePtr.h"
#include "JSONOutput.h"
#include "OpenDocuments.h"
#include "UIDArgument.h"
#include "VarnelConnectorUIID.h"
#include "platform/Browser.h"

namespace vchost_app {
namespace {

struct MenuRequest {
  std::string document;
  std::vector<UID> selected;
  bool states = false;
  std::string action;
};

// False with the usage error reported.
bool ParseMenuRequest(const CommandArguments& args, MenuRequest& request) {
  request.states = args.Has("--states");
  request.document = args.Value("--doc").value_or(std::string());
  for (const std::string& word : args.Values("--select")) {
    std::optional<UID> link = ParseUID(word);
    if (!link) {
      ReportError("usage", "--select takes a link UID (a decimal number), not " + word);
      return false;
    }
    request.selected.push_back(*link);
  }
  if (args.words.size() > 1) {
    ReportError("usage", "menu takes one action, not " + args.words[1]);
    return false;
  }
  if (!args.words.empty()) request.action = args.words[0];
  if (request.states == !request.action.empty()) {
    ReportError("usage", "menu takes either --states or one action (see vchost menu --states)");
    return false;
  }
  if (!request.selected.empty() && request.document.empty()) {
    ReportError("usage", "--select needs --doc: the links are those of a document");
    return false;
  }
  return true;
}

// The UID of the first selected entry that is no link of `document`, or kInvalidUID.
UID FirstNonLink(IDataBase* document, const std::vector<UID>& selected) {
  InterfacePtr<ILinkManager> links = LinkManagerOf(document);
  for (UID link : selected) {
    if (!links || links->GetResourceOfLink(link) == kInvalidUID) return link;
  }
  return kInvalidUID;
}

int PrintStates(bool json) {
  const std::vector<vchost::ActionReport> reports = vchost::Actions::States();
  nlohmann::json list = nlohmann::json::array();
  std::vector<std::vector<std::string>> table{{"ID", "ACTION", "STATE"}};
  for (const vchost::ActionReport& report : reports) {
    const std::string state = vchost::ActionStateText(report.state);
    table.push_back({IdentifierText(report.id), report.name, state});
    list.push_back({{"id", IdentifierText(report.id)}, {"name", report.name}, {"title", report.title},
                    {"menu", report.menu}, {"state", state}, {"stateValue", report.state}});
  }
  if (json) {
    PrintJSON(nlohmann::json{{"actions", list}});
  } else {
    for (const std::string& line : AlignedRows(table)) std::printf("%s\n", line.c_str());
  }
  return 0;
}

std::string ButtonText(const vchost::Alerts::Record& alert) {
  const std::size_t index = static_cast<std::size_t>(alert.answer) - 1;
  if (alert.answer < 1 || index >= alert.buttons.size()) return "none (answer " + std::to_string(alert.answer) + ")";
  return std::to_string(alert.answer) + " (" + alert.buttons[index] + ")";
}

void PrintPerformed(ActionID action, const std::string& name, const std::vector<vchost::Alerts::Record>& alerts, bool json) {
  if (json) {
    nlohmann::json shown = nlohmann::json::array();
    for (const vchost::Alerts::Record& alert : alerts)
      shown.push_back({{"kind", alert.kind}, {"message", alert.message}, {"buttons", alert.buttons}, {"pressed", alert.answer}});
    PrintJSON(nlohmann::json{{"action", IdentifierText(action)}, {"name", name}, {"alerts", shown}});
    return;
  }
  std::printf("Performed %s (%s).\n", name.c_str(), IdentifierText(action).c_str());
  for (const vchost::Alerts::Record& alert : alerts) {
    std::printf("alert: %s\n", vchost::OneLine(alert.message).c_str());
    std::printf("pressed: %s\n", vchost::OneLine(ButtonText(alert)).c_str());
  }
}

bool OpensAnAddress(ActionID action) {
  return action == kOpenConnectorAddressActionID || action == kOpenAssetPageActionID;
}

// Why an action that opens an address in the browser opened nothing; empty
// when a browser started. The action itself refuses an address that is not
// a web address without asking the browser.
std::string WhyNothingOpened(ActionID action, const std::vector<vcplatform::BrowserOpening>& openings) {
  std::string why;
  for (const vcplatform::BrowserOpening& opening : openings) {
    if (opening.started) return {};
    why = vchost::OneLine(opening.url) + ": " + opening.failure;
  }
  if (!why.empty()) return why;
  if (action != kOpenConnectorAddressActionID) return "the asset has no web page";
  InterfacePtr<IVCProperties> properties(GetExecutionContextSession(), UseDefaultIID());
  const std::string address = properties ? properties->GetConnectorURL().GetUTF8String() : std::string();
  return "the connector address \"" + vchost::OneLine(address) + "\" is not an http or https address";
}

bool ChangesTheCache(ActionID action) { return action == kClearCacheActionID || action == kTrimCacheActionID; }

// Why a confirmed Clear Cache or Trim Cache left the cache as it was (for a
// trim: files it chose stayed); empty when it did its work or was not
// confirmed. The action shows no error of
// its own, so what is left in the cache tells.
std::string WhyCacheUnchanged(ActionID action, const std::vector<vchost::Alerts::Record>& alerts) {
  const bool confirmed = !alerts.empty() && alerts.back().answer == 1;
  InterfacePtr<IHTTPLinkResourceCache> cache(GetExecutionContextSession(), UseDefaultIID());
  if (!confirmed || !cache) return {};
  // Files in use stay through a trim, so a cache still over its limit may
  // be trimmed as far as it can be: the trim itself recorded whether a file
  // it chose could not be deleted.
  const bool unchanged = action == kClearCacheActionID ? cache->HasContents() : cache->LastTrimLeftFiles();
  if (!unchanged) return {};
  const std::string folder = cache->GetFolder().GetPath();
  const std::string what = action == kClearCacheActionID ? "the cache was not emptied" : "the cache was not trimmed";
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return what + ": " + vchost::OneLine(folder) + ": " + std::strerror(errno);
  return what + ": files in " + vchost::OneLine(folder) + " could not be deleted";
}

// Performs an enabled action and prints the alerts it showed (standard error has them as well).
int Perform(ActionID action, const std::string& name, bool json) {
  if ((vchost::Actions::StateOf(action) & kEnabledAction) == 0) {
    ReportError("menu", name + " is disabled here");
    return 1;
  }
  vchost::Alerts::ClearRecorded();
  vcplatform::TakeBrowserOpenings();
  const ErrorCode result = vchost::Actions::Perform(action);
  // The alert's caller took "no button" as its refusal, so nothing was done.
  if (const std::string refusal = vchost::Alerts::TakeAnswerRefusal(); !refusal.empty()) {
    ReportError("usage", name + ": " + refusal);
    return 2;
  }
  if (result != kSuccess) {
    ReportError("menu", name + " could not be performed");
    return 1;
  }
  if (ChangesTheCache(action)) {
    if (const std::string why = WhyCacheUnchanged(action, vchost::Alerts::Recorded()); !why.empty()) {
      ReportError("menu", name + ": " + why);
      return 1;
    }
  }
  if (OpensAnAddress(action)) {
    if (const std::string why = WhyNothingOpened(action, vcplatform::TakeBrowserOpenings()); !why.empty()) {
      ReportError("menu", name + ": nothing was opened: " + why);
      return 1;
    }
  }
  PrintPerformed(action, name, vchost::Alerts::Recorded(), json);
  return 0;
}

}  // namespace

int RunMenuCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  MenuRequest request;
  if (!ParseMenuRequest(args, request)) return 2;
  ActionID action = kInvalidActionID;
  if (!request.states) {
    action = vchost::Actions::Find(request.action);
    if (action == kInvalidActionID) {
      ReportError("usage", "no menu action " + request.action + " (see vchost menu --states)");
      return 2;
    }
  }
  IDataBase* document = nullptr;
  if (!request.document.empty()) {
    std::string error;
    document = UseDocument(session, request.document, error);
    if (document == nullptr) {
      ReportError("menu", error);
      return 1;
    }
    if (UID stray = FirstNonLink(document, request.selected); stray != kInvalidUID) {
      ReportError("menu", request.document + " has no link " + std::to_string(stray));
      return 1;
    }
  }
  vchost::Actions::SetContext(document, request.selected);
  if (request.states) {
    const int status = PrintStates(json);
    vchost::Actions::SetContext(nullptr, {});
    return status;
  }
  const int status = Perform(action, request.action, json);
  vchost::Actions::SetContext(nullptr, {});
  // The link updates queue state checks on the work manager's threads; their
  // results are applied on this thread, so they are waited for (each check
  // ends within the state request's bounds) and saved with the document.
  if (document != nullptr) session.RunUntilIdle();
  std::string error;
  if (document != nullptr && !SaveIfChanged(session, document, error)) {
    ReportError("menu", "the document was changed but not saved: " + error);
    return 1;
  }
  return status;
}

}  // namespace vchost_app
