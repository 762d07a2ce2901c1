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
  const std::string& path = args.words[0];
  const CommandDocument document(session, name, path);
  if (!document) return 1;
  const ErrorCode result = undo ? CmdUtils::UndoLast(document.get()) : CmdUtils::RedoLast(document.get());
  if (result != kSuccess) {
    return document.Fail(std::string("nothing to ") + name + " in " + path +
                         " (the history belongs to one host session: use " + name + " within vchost run)");
  }
  return document.SaveAndPrint({{undo ? "undone" : "redone", path}}, json, [undo, &path](const nlohmann::json&) {
    std::printf("%s the last step of %s.\n", undo ? "Undid" : "Redid", path.c_str());
  });
}

}  // namespace

int RunUndoCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  return RunHistoryStep(session, args, json, true);
}

int RunRedoCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  return RunHistoryStep(session, args, json, false);
}

}  // namespace vchost_app
