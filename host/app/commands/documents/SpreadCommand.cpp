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
  std::string error;
  IDataBase* document = UseDocument(session, args.words[0], error);
  if (document == nullptr) {
    ReportError("spread", error);
    return 1;
  }
  nlohmann::json added = nullptr;
  if (add) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kNewSpreadCmdBoss));
    if (command) command->SetTarget(document);
    if (!command || CmdUtils::ProcessCommand(command) != kSuccess) {
      const std::string message = ErrorUtils::PMGetGlobalErrorString().GetUTF8String();
      ErrorUtils::PMSetGlobalErrorCode(kSuccess);
      ReportError("spread", message.empty() ? "the spread could not be made" : message);
      return 1;
    }
    if (!SaveIfChanged(session, document, error)) {
      ReportError("spread", error);
      return 1;
    }
    InterfacePtr<ISpreadList> spreads(document, document->GetRootUID(), UseDefaultIID());
    added = spreads->GetSpreadCount();
  }
  const nlohmann::json layout = LayoutReport(document);
  if (json) {
    PrintJSON(nlohmann::json{{"document", args.words[0]}, {"added", added}, {"layout", layout}});
    return 0;
  }
  if (!added.is_null()) std::printf("Added spread %s\n", PlainText(added).c_str());
  PrintLayout(layout, "");
  return 0;
}

}  // namespace vchost_app
