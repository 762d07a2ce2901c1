// vchost info DOC: what a document file holds.
#include <cstdio>

#include <nlohmann/json.hpp>

#include "Commands.h"
#include "JSONOutput.h"
#include "LayoutText.h"
#include "CommandText.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "ILink.h"
#include "IHTTPLinkPrefs.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "IWorkspace.h"
#include "IdentifierText.h"
#include "InterfacePtr.h"
#include "LinkResourceQuery.h"
#include "OpenDocuments.h"
#include "UIDList.h"

namespace vchost_app {
namespace {

// The document's link resources, each with its URI, state and links.
nlohmann::json Links(IDataBase* document) {
  // Without a link manager the empty array is returned as it is, so callers can count and loop
  // over the result without a null test.
  nlohmann::json list = nlohmann::json::array();
  InterfacePtr<ILinkManager> manager = LinkManagerOf(document);
  if (!manager) return list;
  UIDList resources(document);
  manager->QueryResources(LinkResourceQuery(), resources);
  for (int32 index = 0; index < resources.Length(); ++index) {
    const UID uid = resources[index];
    InterfacePtr<ILinkResource> resource(document, uid, UseDefaultIID());
    // A UID that gives no ILinkResource is left out, so the printed count is that of the resources
    // that could be read.
    if (!resource) continue;
    UIDList links(document);
    manager->GetLinksOfResource(uid, links);
    // Two arrays are filled in step, one entry per link and in the same order: the bare UIDs, and
    // the same links with the object each one belongs to.
    nlohmann::json linkUIDs = nlohmann::json::array();
    nlohmann::json placements = nlohmann::json::array();
    for (int32 link = 0; link < links.Length(); ++link) {
      linkUIDs.push_back(links[link]);
      InterfacePtr<ILink> data(document, links[link], UseDefaultIID());
      // A link whose data cannot be read keeps its entry with kInvalidUID as its object, so both
      // arrays stay the same length.
      const UID object = data ? data->GetObject() : kInvalidUID;
      placements.push_back({{"link", links[link]}, {"object", object}, {"place", ItemPlace(document, object)}});
    }
    list.push_back({{"resource", uid},
                    {"uri", UTF8(resource->GetURI().GetURI())},
                    {"state", ResourceStateName(resource->GetState())},
                    {"format", UTF8(resource->GetFormatName())},
                    {"links", linkUIDs},
                    {"placements", placements}});
  }
  return list;
}

// The document's own link-resolution preference (copied from the session's
// when it was created): {"value", "name"}, or null without the plug-in.
nlohmann::json LinkResolution(IDataBase* document) {
  InterfacePtr<IDocument> root(document, document->GetRootUID(), UseDefaultIID());
  if (!root) return nullptr;
  // The preference hangs on the document's workspace, not on its root object, hence the step
  // through IDocument. Either one missing gives null, which PrintLinks shows as "unknown".
  InterfacePtr<IHTTPLinkPrefs> prefs(root->GetDocWorkSpace(), UseDefaultIID());
  if (!prefs) return nullptr;
  const int32 value = prefs->GetLinkResolution();
  return {{"value", value}, {"name", PreferredResolutionName(value)}};
}

// Works from the same JSON that the --json form prints, so both forms show the same links.
// Renaming a key in Links or LinkResolution means changing it here as well.
void PrintLinks(const nlohmann::json& resolution, const nlohmann::json& links) {
  std::printf("  link resolution: %s\n",
              resolution.is_null() ? "unknown" : resolution["name"].get<std::string>().c_str());
  std::printf("  %zu link resource(s)\n", links.size());
  for (const nlohmann::json& resource : links) {
    // The URI goes through OneLine because it comes from the document and has to stay on its line
    // of the listing.
    std::printf("    resource %u: %s (%s), %zu link(s)\n", resource["resource"].get<uint32>(),
                vchost::OneLine(resource["uri"].get<std::string>()).c_str(),
                resource["state"].get<std::string>().c_str(), resource["links"].size());
    for (const nlohmann::json& placement : resource["placements"]) {
      std::printf("      link %s: %s\n", PlainText(placement["link"]).c_str(), ItemPlaceText(placement["place"]).c_str());
    }
  }
}

}  // namespace

// Returns 2 for a usage error, 1 when the document or its file cannot be read, and 0 otherwise.
// The document is opened for reading, and nothing here saves it.
int RunInfoCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  if (args.words.size() != 1) {
    ReportError("usage", "info takes one argument: the document file");
    return 2;
  }
  // Opening the document reads every object through its plug-in, so a file
  // that any implementation cannot read is reported here. The links and the
  // layout are the session's copy (inside a run, as earlier commands left
  // them); the objects listed are those of the file as last saved.
  const CommandDocument opened(session, "info", args.words[0], vchost::DocumentAccess::kRead);
  IDataBase* document = opened.get();
  if (document == nullptr) return 1;
  // Links, resolution and layout are gathered before anything is printed, and so is the file
  // report below. A failure to read the file therefore leaves no half-finished listing on standard
  // output.
  const nlohmann::json links = Links(document);
  const nlohmann::json resolution = LinkResolution(document);
  const nlohmann::json layout = LayoutReport(document);
  vchost::DocumentFileReport report;
  // This reads by path and takes no session document, which is why it is given the file name. Its
  // object list can differ from the links and layout above when the session holds unsaved changes.
  if (std::string error; !vchost::HostSession::ReadDocumentFileReport(args.words[0], report, error))
    return opened.Fail(error);
  // Identifiers and names are both written, and a name may be empty when it is not known. The
  // plain listing below has to choose a replacement text for that case; the JSON leaves the empty
  // name as it is.
  if (json) {
    nlohmann::json objects = nlohmann::json::array();
    for (const auto& object : report.objects) {
      nlohmann::json slots = nlohmann::json::array();
      // One entry per piece of persistent data the object has in the file, with its size in bytes
      // but not its content.
      for (const auto& slot : object.slots)
        slots.push_back({{"iid", IdentifierText(slot.iid)}, {"implementation", IdentifierText(slot.implementation)},
                         {"implementation_name", slot.implementationName}, {"bytes", slot.bytes}});
      objects.push_back({{"uid", object.uid}, {"class", IdentifierText(object.classID)}, {"class_name", object.className},
                         {"persistent_data", slots}});
    }
    nlohmann::json out{{"file", args.words[0]},       {"format_version", report.formatVersion},
                       {"root_uid", report.rootUID}, {"link_resolution", resolution},
                       {"links", links},           {"layout", layout},
                       {"objects", objects}};
    PrintJSON(out);
    return 0;
  }
  std::printf("%s: document, format version %u, %zu object(s), root object %u\n", args.words[0].c_str(), report.formatVersion,
              report.objects.size(), report.rootUID);
  PrintLinks(resolution, links);
  std::printf("  layout:\n");
  PrintLayout(layout, "    ");
  for (const auto& object : report.objects) {
    // An empty class name means no loaded plug-in supplied one. The identifier is printed in
    // either case, so the object can still be told apart.
    std::printf("  object %u: %s (%s)\n", object.uid,
                object.className.empty() ? "boss of a plug-in not loaded" : object.className.c_str(),
                IdentifierText(object.classID).c_str());
    // When the implementation name is empty the identifier text stands in for it. That text is a
    // temporary string whose characters last until the printf call ends, so the pointer must not
    // be kept in a variable beforehand.
    for (const auto& slot : object.slots)
      std::printf("    %s: %u byte(s)\n", slot.implementationName.empty() ? IdentifierText(slot.implementation).c_str()
                                                                          : slot.implementationName.c_str(),
                  slot.bytes);
  }
  return 0;
}

}  // namespace vchost_app
