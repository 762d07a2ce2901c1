/*
 * Copies the model plug-in's report on its properties file into the doctor report, and prints it
 * from there. AddPropertiesFileDoctorReport puts the path and state into the "folders" object and
 * the line notes into "properties_lines"; PrintPropertiesFileDoctorReport reads both back, so it
 * must run second on the same report. A null "properties_lines" tells the printer that there was
 * no properties object to ask.
 */
#include "PropertiesFileDoctorReport.h"

#include <cstdio>
#include <string>

#include "Commands.h"
#include "ISession.h"
#include "IVCProperties.h"
#include "InterfacePtr.h"
#include "JSONOutput.h"
#include "signin/AuthorizeEndpoint.h"

namespace vchost_app {
namespace {

// kNotFound leaves the switch for the last return, which also answers for a value outside the
// listed states. Without a default label, a compiler can warn when a state is added and not
// handled here.
std::string StateText(const PropertiesFileReport& file) {
  switch (file.state) {
    case PropertiesFileReport::State::kRead:
      return "read";
    case PropertiesFileReport::State::kEmpty:
      return "empty";
    case PropertiesFileReport::State::kUnreadable:
      return "unreadable: " + file.unreadableReason;
    case PropertiesFileReport::State::kNotFound:
      break;
  }
  return "not found";
}

// Starts as an explicit array, so a file without notes gives [] and not null.
nlohmann::json Notes(const std::vector<PropertiesLineNote>& notes) {
  nlohmann::json list = nlohmann::json::array();
  for (const PropertiesLineNote& note : notes) {
    // vchost signin reads this key itself (the connector does not): the
    // sign-in lines of doctor show it.
    if (note.key == kAuthorizeURLKey && note.reason == "unknown key") continue;
    list.push_back({{"line", note.line}, {"key", note.key}, {"reason", note.reason}});
  }
  return list;
}

// Prints one line per note, then one line for the notes that were counted but not listed, unless
// that count is 0.
void PrintNotes(const char* kind, const nlohmann::json& notes, const nlohmann::json& notListed) {
  for (const nlohmann::json& note : notes) {
    std::printf("properties line %u %s: %s: %s\n", note["line"].get<uint32>(), kind,
                vchost::OneLine(note["key"].get<std::string>()).c_str(),
                note["reason"].get<std::string>().c_str());
  }
  if (notListed.get<uint32>() != 0) std::printf("properties: %u more line(s) %s\n", notListed.get<uint32>(), kind);
}

}  // namespace

void AddPropertiesFileDoctorReport(nlohmann::json& report) {
  nlohmann::json& folders = report["folders"];
  InterfacePtr<IVCProperties> properties(GetExecutionContextSession(), UseDefaultIID());
  if (!properties) {
    // The chained assignment sets all three members to null, so the printer finds the keys it
    // looks up.
    folders["properties_file"] = folders["properties_read"] = folders["properties_state"] = nullptr;
    report["properties_lines"] = nullptr;
    return;
  }
  const PropertiesFileReport file = properties->GetFileReport();
  folders["properties_file"] = file.path.empty() ? nlohmann::json(nullptr) : nlohmann::json(file.path);
  // True for kRead alone: an empty file gives false here, with "empty" as its state.
  folders["properties_read"] = file.state == PropertiesFileReport::State::kRead;
  folders["properties_state"] = StateText(file);
  report["properties_lines"] = {{"ignored", Notes(file.ignored)},
                                {"ignored_not_listed", file.ignoredNotListed},
                                {"warnings", Notes(file.warnings)},
                                {"warnings_not_listed", file.warningsNotListed}};
}

void PrintPropertiesFileDoctorReport(const nlohmann::json& report) {
  const nlohmann::json& folders = report["folders"];
  std::printf("properties file: %s (%s)\n", PlainText(folders["properties_file"]).c_str(),
              folders["properties_state"].is_string() ? folders["properties_state"].get<std::string>().c_str()
                                                      : "unknown");
  const nlohmann::json& lines = report["properties_lines"];
  // No properties object was found, so there are no lists to look up.
  if (lines.is_null()) return;
  PrintNotes("ignored", lines["ignored"], lines["ignored_not_listed"]);
  PrintNotes("warning", lines["warnings"], lines["warnings_not_listed"]);
}

}  // namespace vchost_app
