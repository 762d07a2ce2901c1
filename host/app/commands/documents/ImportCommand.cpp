// vchost import DOC URI...: the host's Place of each URI, through the import
// provider, onto the first page of DOC; the document is saved when changed.
#include <cstdio>

#include <nlohmann/json.hpp>

#include "Commands.h"
#include "ErrorUtils.h"
#include "IDataBase.h"
#include "IImportProvider.h"
#include "ISelectionUtils.h"
#include "ILinkResourceInfo.h"
#include "IPlacePrefs.h"
#include "IPreferenceRegistry.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "JSONOutput.h"
#include "CommandText.h"
#include "LinksPanel.h"
#include "OpenDocuments.h"
#include "PMString.h"
#include "UtilsBoss.h"

namespace vchost_app {
namespace {

// Both flags stay zero when the session's placement preferences cannot be reached, so placing goes
// ahead with zeros instead of failing.
struct PlacementFlags {
  int16 first = 0;
  int16 second = 0;
};

// The session's first two placement flags, as the host's Place reads them.
PlacementFlags SessionPlacementFlags() {
  InterfacePtr<IPreferenceRegistry> registry(GetExecutionContextSession(), UseDefaultIID());
  // A missing registry is carried on as a null object, so the single test on `prefs` covers a
  // break at any step of this chain.
  InterfacePtr<IPMUnknown> object(registry ? registry->QueryPreferenceObject(kPlacePrefsObjectID) : nullptr);
  InterfacePtr<IPlacePrefs> prefs(object, UseDefaultIID());
  if (!prefs) return {};
  return {prefs->GetPlacementFlag1(), prefs->GetPlacementFlag2()};
}

// The placed resource's kind, from its information as the host read it for
// the Links panel (its handler read it when placing made it); null for a
// link that is not http or https.
nlohmann::json KindOf(IDataBase* document, UID resource) {
  InterfacePtr<ILinkResourceInfo> info(document, resource, UseDefaultIID());
  // The null becomes a JSON null under "kind", which PrintPlain takes as the sign to leave out its
  // kind line.
  if (!info || !info->IsHTTP()) return nullptr;
  return LinkKindText(*info);
}

// Places `text`; the report of one URI.
nlohmann::json PlaceOne(IImportProvider& provider, IDataBase* document, const std::string& text) {
  const PlacementFlags flags = SessionPlacementFlags();
  IImportProvider::Placed placed;
  const bool16 started = provider.ImportURIAndReport(URI(WideString(text)), document, kFalse, IImportProvider::kMinimalUI,
                                                     flags.first, flags.second, 0, placed);
  // The error state is global, so code and message are copied before the reset that follows.
  // Without the reset, a failure on the first URI would still be set when the second is judged,
  // and a URI that was placed could be reported as failed.
  const ErrorCode code = ErrorUtils::PMGetGlobalErrorCode();
  const std::string message = ErrorUtils::PMGetGlobalErrorString().GetUTF8String();
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
  // This is tested ahead of the error code, so a URI that nothing serves gets this message
  // whatever code was left behind.
  if (!started) return {{"uri", text}, {"placed", false}, {"error", "no link-resource provider serves this URI"}};
  if (code != kSuccess) {
    // A failure without text still says something: code 17 with an empty message is reported as
    // "error 17".
    return {{"uri", text}, {"placed", false}, {"error", message.empty() ? "error " + std::to_string(code) : message}};
  }
  // The link, resource, page item, kind, file and size keys exist only in this successful form. A
  // failed report has "uri", "placed" and "error", so a reader must look at "placed" first.
  return {{"uri", text},        {"placed", true},
          {"link", placed.link}, {"resource", placed.resource},
          {"page_item", placed.pageItem}, {"kind", KindOf(document, placed.resource)},
          {"file", placed.localFile}, {"size", placed.size}};
}

void PrintPlain(const nlohmann::json& report) {
  const std::string uri = vchost::OneLine(report["uri"].get<std::string>());
  // Returns before the lines below, which read keys that a failed report does not have.
  if (!report["placed"].get<bool>()) {
    ReportError("import", uri + ": " + report["error"].get<std::string>());
    return;
  }
  std::printf("Placed %s\n  link %s, resource %s, page item %s\n", uri.c_str(), PlainText(report["link"]).c_str(),
              PlainText(report["resource"]).c_str(), PlainText(report["page_item"]).c_str());
  if (!report["kind"].is_null()) std::printf("  kind: %s link\n", PlainText(report["kind"]).c_str());
  std::printf("  file: %s (%s bytes)\n", vchost::OneLine(PlainText(report["file"])).c_str(), PlainText(report["size"]).c_str());
}

}  // namespace

// Returns 2 for a usage error, 1 when the document, the provider, the saving or at least one URI
// fails, and 0 when all were placed and the save step succeeded.
int RunImportCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  if (args.words.size() < 2) {
    ReportError("usage", "import takes the document file and one or more URIs");
    return 2;
  }
  std::string error;
  IDataBase* document = UseDocument(session, args.words[0], error);
  if (document == nullptr) {
    ReportError("import", error);
    return 1;
  }
  InterfacePtr<ISelectionUtils> utilities(UtilsBoss::QueryUtils<ISelectionUtils>());
  InterfacePtr<IImportProvider> provider(utilities ? utilities->QueryImportProvider<IImportProvider>() : nullptr);
  if (!provider) {
    ReportError("import", "the host has no import provider");
    return 1;
  }
  nlohmann::json reports = nlohmann::json::array();
  bool allPlaced = true;
  // Starts at the second word, as the first is the document. A URI that fails does not stop the
  // loop, so later ones are still tried.
  for (auto uri = args.words.begin() + 1; uri != args.words.end(); ++uri) {
    reports.push_back(PlaceOne(*provider, document, *uri));
    // Placing has already happened in the statement before, so the short circuit skips a lookup
    // and not a placement. Once false, the flag stays false.
    allPlaced = allPlaced && reports.back()["placed"].get<bool>();
    // Plain text appears as each URI is done, while JSON waits for the save. If saving fails, the
    // plain lines are already out but no JSON is printed.
    if (!json) PrintPlain(reports.back());
  }
  // Runs even when some URIs failed, so what was placed is kept: with one failure among three, the
  // other two are saved and the command returns 1.
  if (!SaveIfChanged(session, document, error)) {
    ReportError("import", error);
    return 1;
  }
  if (json) PrintJSON(nlohmann::json{{"document", args.words[0]}, {"imports", reports}});
  return allPlaced ? 0 : 1;
}

}  // namespace vchost_app
