// vchost undo DOC and redo DOC: the last step of the document's history in
// this host session, so they act within vchost run; a one-shot vchost starts
// with an empty history.
#include <cstdio>

#include <nlohmann/json.hpp>

#include "CmdUtils.h"
#include "Commands.h"
#include "IDataBase.h"
#include "JSONOutput.h"
#include "OpenDocuments.h"

namespace vchost_app {
namespace {

int RunHistoryStep(vchost::HostSession& session, const CommandArguments& args, bool json, bool undo) {
  const char* name = undo ? "undo" : "redo";
  if (args.words.size() != 1) {
    ReportError("usage", std::string(name) + " takes one argument: the document file");
    return 2;
  }
  std::string error;
  IDataBase* document = UseDocument(session, args.words[0], error);
  if (document == nullptr) {
    ReportError(name, error);
    return 1;
  }
  const ErrorCode result = undo ? CmdUtils::UndoLast(document) : CmdUtils::RedoLast(document);
  if (result != kSuccess) {
    ReportError(name, std::string("nothing to ") + name + " in " + args.words[0] +
                          " (the history belongs to one host session: use " + name + " within vchost run)");
    return 1;
  }
  if (!SaveIfChanged(session, document, error)) {
    ReportError(name, error);
    return 1;
  }
  if (json) {
    PrintJSON(nlohmann::json{{undo ? "undone" : "redone", args.words[0]}});
  } else {
    std::printf("%s the last step of %s.\n", undo ? "Undid" : "Redid", args.words[0].c_str());
  }
  return 0;
}

}  // namespace

int RunUndoCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  return RunHistoryStep(session, args, json, true);
}

int RunRedoCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  return RunHistoryStep(session, args, json, false);
}

}  // namespace vchost_app
