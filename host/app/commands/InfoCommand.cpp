// vchost info DOC: what a document file holds.
#include <cstdio>

#include <nlohmann/json.hpp>

#include "Commands.h"
#include "JSONOutput.h"
#include "IdentifierText.h"
#include "IDataBase.h"

namespace vchost_app {
// Reads the file twice: first through the session, as a test that its objects can be read, then as
// a plain report of its contents, from which all output is made. A failure of either step ends
// with 1 and prints nothing on standard output.
int RunInfoCommand(vchost::HostSession& session, const Arguments& args, bool json) {
  if (args.size() != 1) {
    ReportError("usage", "info takes one argument: the document file");
    return 2;
  }
  // Opening the document reads every object through its plug-in, so a file
  // that any implementation cannot read is reported here.
  std::string error;
  IDataBase* document = session.OpenDocument(args[0], error);
  if (document == nullptr) {
    ReportError("info", error);
    return 1;
  }
  // The document can be closed already, because the report below is read from the path and not
  // from the open document.
  session.CloseDocument(document);
  vchost::DocumentFileReport report;
  if (!vchost::HostSession::ReadDocumentFileReport(args[0], report, error)) {
    ReportError("info", error);
    return 1;
  }
  if (json) {
    // Builds one JSON object per document object, with its slots nested under "persistent_data".
    // Names are passed on as they are, so an unknown class shows up as an empty "class_name"
    // beside its identifier.
    nlohmann::json objects = nlohmann::json::array();
    for (const auto& object : report.objects) {
      nlohmann::json slots = nlohmann::json::array();
      for (const auto& slot : object.slots)
        slots.push_back({{"iid", IdentifierText(slot.iid)}, {"implementation", IdentifierText(slot.implementation)},
                         {"implementation_name", slot.implementationName}, {"bytes", slot.bytes}});
      objects.push_back({{"uid", object.uid}, {"class", IdentifierText(object.classID)}, {"class_name", object.className},
                         {"persistent_data", slots}});
    }
    nlohmann::json out{{"file", args[0]}, {"format_version", report.formatVersion}, {"root_uid", report.rootUID},
                       {"objects", objects}};
    PrintJSON(out);
    return 0;
  }
  std::printf("%s: document, format version %u, %zu object(s), root object %u\n", args[0].c_str(), report.formatVersion,
              report.objects.size(), report.rootUID);
  for (const auto& object : report.objects) {
    // Unlike the JSON, the text replaces an empty name with a phrase, and below with the slot's
    // identifier. The temporary strings behind c_str() live until the printf call has finished.
    std::printf("  object %u: %s (%s)\n", object.uid,
                object.className.empty() ? "boss of a plug-in not loaded" : object.className.c_str(),
                IdentifierText(object.classID).c_str());
    for (const auto& slot : object.slots)
      std::printf("    %s: %u byte(s)\n", slot.implementationName.empty() ? IdentifierText(slot.implementation).c_str()
                                                                          : slot.implementationName.c_str(),
                  slot.bytes);
  }
  return 0;
}

}  // namespace vchost_app
