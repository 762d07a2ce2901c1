// vchost plugins: what was loaded or refused.
#include <cstdio>

#include <nlohmann/json.hpp>

#include "Commands.h"
#include "JSONOutput.h"
#include "IdentifierText.h"

namespace vchost_app {
namespace {

// Loaded and refused plug-ins get the same set of members, with null where one does not apply, so
// a reader of the JSON need not test for missing keys.
nlohmann::json ToJson(const vchost::PlugInReport& report) {
  nlohmann::json entry{{"name", report.name}, {"file", report.file}, {"loaded", report.loaded}};
  // A prefix of 0 is reported as null and not formatted as an identifier.
  entry["id_prefix"] = report.prefix == 0 ? nlohmann::json(nullptr) : nlohmann::json(IdentifierText(report.prefix));
  entry["refusal"] = report.loaded ? nlohmann::json(nullptr) : nlohmann::json(report.refusal);
  // Made an array explicitly, because a default json value is null: a plug-in without
  // implementations must show [], not null. The same holds for the bosses below.
  nlohmann::json implementations = nlohmann::json::array();
  for (uint32 id : report.implementations) implementations.push_back(IdentifierText(id));
  entry["implementations"] = implementations;
  nlohmann::json bosses = nlohmann::json::array();
  for (const vchost::BossReport& boss : report.bosses) bosses.push_back({{"class", IdentifierText(boss.classID)}, {"name", boss.name}});
  entry["bosses"] = bosses;
  return entry;
}

}  // namespace

// Lists the session's plug-in reports as JSON or as text. A refused plug-in is part of the answer
// and not a failure of the command, so the exit status stays 0; only stray arguments give 2.
int RunPlugInsCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  if (!args.words.empty()) {
    ReportError("usage", "plugins takes no arguments");
    return 2;
  }
  const std::vector<vchost::PlugInReport>& reports = session.PlugIns();
  if (json) {
    nlohmann::json list = nlohmann::json::array();
    for (const vchost::PlugInReport& report : reports) list.push_back(ToJson(report));
    PrintJSON(nlohmann::json{{"plugins", list}});
    return 0;
  }
  if (reports.empty()) std::printf("No plug-ins found.\n");
  for (const vchost::PlugInReport& report : reports) {
    // A refused plug-in shows its reason and file; the prefix, counts and bosses below are for
    // loaded ones.
    if (!report.loaded) {
      std::printf("%s: refused (%s)\n  file: %s\n", report.name.c_str(), report.refusal.c_str(), report.file.c_str());
      continue;
    }
    std::printf("%s: loaded, ID prefix %s\n  file: %s\n  %zu implementation(s), %zu boss(es)\n", report.name.c_str(),
                IdentifierText(report.prefix).c_str(), report.file.c_str(), report.implementations.size(), report.bosses.size());
    for (const vchost::BossReport& boss : report.bosses)
      std::printf("    boss %s (%s)\n", boss.name.c_str(), IdentifierText(boss.classID).c_str());
  }
  return 0;
}

}  // namespace vchost_app
