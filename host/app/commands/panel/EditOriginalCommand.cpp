// vchost edit-original DOC LINK: asks the handler of the link's resource to
// have the original edited, and prints the panel event that raised.
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "Commands.h"
#include "IDataBase.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceHandler.h"
#include "InterfacePtr.h"
#include "JSONOutput.h"
#include "OpenDocuments.h"

namespace vchost_app {
namespace {

// The decimal UID of a link, or kInvalidUID when `text` is not one.
UID ParseLinkUID(const std::string& text) {
  // Digits only, because std::stoull would also take leading blanks or a sign. The limit of 10
  // characters keeps the value well within 64 bits, so the conversion can't throw; it also turns
  // away longer text padded with zeros.
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return kInvalidUID;
  const unsigned long long value = std::stoull(text);
  // Ten digits can still exceed 32 bits: 4294967295 passes this test, 4294967296 does not.
  return value > 0xFFFFFFFFull ? kInvalidUID : static_cast<UID>(value);
}

// The optional extension and data are written as null when absent, so the object has the same keys
// for every event.
nlohmann::json EventJSON(const PanelEvent& event) {
  nlohmann::json out{{"type", event.type}, {"scope", event.scope}, {"application", event.applicationID}};
  out["extension"] = event.extensionID ? nlohmann::json(*event.extensionID) : nlohmann::json(nullptr);
  out["data"] = event.data ? nlohmann::json(*event.data) : nlohmann::json(nullptr);
  return out;
}

// With `json` one object is printed even when there are no events, with an empty list; the text
// form then prints nothing. Missing data shows as "" in the text, where it looks the same as empty
// data.
void PrintEvents(UID link, const std::vector<PanelEvent>& events, bool json) {
  if (json) {
    nlohmann::json list = nlohmann::json::array();
    for (const PanelEvent& event : events) list.push_back(EventJSON(event));
    PrintJSON(nlohmann::json{{"link", link}, {"events", list}});
    return;
  }
  for (const PanelEvent& event : events) {
    std::printf("Raised the panel event %s for link %u, data \"%s\".\n", event.type.c_str(), link,
                event.data ? event.data->c_str() : "");
  }
}

// Asks the link's handler; "" on success, else why it failed.
std::string EditOriginal(IDataBase* document, UID link) {
  // Each step needs the one before: the link gives the resource, and the resource gives the
  // handler and the URI to pass on. Nothing is printed here; the caller reports the returned text.
  InterfacePtr<ILinkManager> manager = LinkManagerOf(document);
  InterfacePtr<ILink> object(document, link, UseDefaultIID());
  if (!manager || !object) return "no link " + std::to_string(link) + " in the document";
  const UID resource = object->GetResource();
  InterfacePtr<ILinkResource> target(document, resource, UseDefaultIID());
  InterfacePtr<ILinkResourceHandler> handler(manager->QueryResourceHandler(resource));
  if (!target || !handler) return "the link's resource has no handler";
  if (handler->EditResource(UIDRef(document, resource), target->GetURI()) != kSuccess) {
    return "the handler could not hand the original on for editing";
  }
  return {};
}

}  // namespace

int RunEditOriginalCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  // The UID is checked before the document is opened, so a malformed one ends as a usage error
  // with status 2, while later failures return 1.
  if (args.words.size() != 2 || ParseLinkUID(args.words[1]) == kInvalidUID) {
    ReportError("usage", "edit-original takes a document file and a link UID (as vchost links prints it)");
    return 2;
  }
  const CommandDocument opened(session, "edit-original", args.words[0], vchost::DocumentAccess::kRead);
  IDataBase* document = opened.get();
  if (document == nullptr) return 1;
  const UID link = ParseLinkUID(args.words[1]);
  // Cleared right before the request, so that the events read after it do not include earlier
  // ones.
  vchost::KorvexPanel::ClearEvents();
  const std::string failure = EditOriginal(document, link);
  if (!failure.empty()) {
    ReportError("edit-original", failure);
    return 1;
  }
  PrintEvents(link, vchost::KorvexPanel::Events(), json);
  return 0;
}

}  // namespace vchost_app
