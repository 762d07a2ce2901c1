// vchost new DOC: create a document and save it.
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "Commands.h"
#include "JSONOutput.h"
#include "IDataBase.h"

namespace vchost_app {

// Returns 2 for bad usage, 1 when a step fails and 0 once the document is saved. Nothing is
// printed to report success until the save has succeeded.
int RunNewCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  if (args.words.size() != 1) {
    ReportError("usage", "new takes one argument: the document file to create");
    return 2;
  }
  const std::string& path = args.words[0];
  std::error_code failure;
  // Checked before a document is made, so a refused path leaves nothing to close. With the
  // error_code argument, a failed lookup returns false instead of throwing.
  if (std::filesystem::exists(path, failure)) {
    ReportError("new", path + ": already exists; not overwritten");
    return 1;
  }
  UIDRef document = session.NewDocument();
  if (!document.IsValid()) {
    ReportError("new", "the document could not be created");
    return 1;
  }
  std::string error;
  if (session.SaveDocument(document.GetDataBase(), path, error) != kSuccess) {
    ReportError("new", error);
    return 1;
  }
  session.CloseDocument(document.GetDataBase());
  if (json) {
    PrintJSON(nlohmann::json{{"created", path}});
  } else {
    std::printf("Created the document %s.\n", path.c_str());
  }
  return 0;
}

}  // namespace vchost_app
