// vchost spread DOC [--add]: lists the spreads of DOC with their pages and
// page items; with --add it first adds a spread holding one US Letter page
// at the end and saves the document.
#include <cstdio>

#include <nlohmann/json.hpp>

#include "CmdUtils.h"
#include "Commands.h"
#include "ErrorUtils.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"
#include "JSONOutput.h"
#include "LayoutIDs.h"
#include "LayoutText.h"
#include "OpenDocuments.h"
#include "PMString.h"

namespace vchost_app {

int RunSpreadCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  const bool add = args.Has("--add");
  if (args.words.size() != 1) {
    ReportError("usage", "spread takes the document file and optionally --add");
    return 2;
  }
  const CommandDocument document(session, "spread", args.words[0]);
  if (!document) return 1;
  nlohmann::json added = nullptr;
  if (add) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kNewSpreadCmdBoss));
    if (command) command->SetTarget(document.get());
    if (!command || CmdUtils::ProcessCommand(command) != kSuccess)
      return document.FailWithHostError("the spread could not be made");
    InterfacePtr<ISpreadList> spreads(document.get(), document.get()->GetRootUID(), UseDefaultIID());
    added = spreads->GetSpreadCount();
  }
  const nlohmann::json report{{"document", args.words[0]}, {"added", added}, {"layout", LayoutReport(document.get())}};
  return document.SaveAndPrint(report, json, [](const nlohmann::json& shown) {
    if (!shown["added"].is_null()) std::printf("Added spread %s\n", PlainText(shown["added"]).c_str());
    PrintLayout(shown["layout"], "");
  });
}

}  // namespace vchost_app
