#include "actions/LoggingActions.h"

#include <optional>
#include <string>

#include "CmdUtils.h"
#include "CoreFileUtils.h"
#include "ErrorUtils.h"
#include "IHTTPLogPrefs.h"
#include "VarnelConnectorID.h"
#include "actions/SessionObjects.h"
#include "platform/Folders.h"

namespace {

// The log files of the model plug-in, in the order they are deleted.
constexpr const char* kLogFileNames[] = {"VCHTTPState.log", "VCHTTPDownload.log", "VCCacheState.log",
                                         "VCCacheDownload.log", "VCAuthRefresh.log"};

bool16 ValueOf(const IHTTPLogPrefs& prefs, LoggingActions::Switch which) {
  return which == LoggingActions::Switch::kHTTPLogging ? prefs.GetHTTPLogging() : prefs.GetAuthRefreshLogging();
}

// The log file `name` in the log folder (the user's Documents folder, the
// same one the model plug-in writes to); no path when the folder is unknown.
IDFile LogFile(const char* name) {
  IDFile file;
  const std::optional<std::string> folder = vcplatform::DocumentsFolder();
  if (!folder || CoreFileUtils::UTF8ToAFile(*folder, file) != kSuccess) return IDFile();
  if (!file.AppendName(std::string(name))) return IDFile();
  return file;
}

}  // namespace

namespace LoggingActions {

int16 SwitchState(Switch which) {
  InterfacePtr<IHTTPLogPrefs> prefs = QueryWorkspaceInterface<IHTTPLogPrefs>();
  if (!prefs) return kDisabled_Unselected;
  return ValueOf(*prefs, which) != kFalse ? int16{kEnabledAction | kSelectedAction} : int16{kEnabledAction};
}

void Toggle(Switch which) {
  InterfacePtr<IHTTPLogPrefs> current = QueryWorkspaceInterface<IHTTPLogPrefs>();
  if (!current) return;
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kHTTPLogPrefsCmdBoss));
  InterfacePtr<IHTTPLogPrefs> values(command, UseDefaultIID());
  if (!values) return;
  values->CopyLogPrefs(current);
  const bool16 opposite = ValueOf(*current, which) != kFalse ? kFalse : kTrue;
  if (which == Switch::kHTTPLogging)
    values->SetHTTPLogging(opposite);
  else
    values->SetAuthRefreshLogging(opposite);
  // The menu is the outermost caller: a failed command leaves nothing
  // changed, and its error must not stop the commands that come after it.
  if (CmdUtils::ProcessCommand(command) != kSuccess) ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}

bool AnyLogFileExists() {
  for (const char* name : kLogFileNames) {
    if (LogFile(name).Exists()) return true;
  }
  return false;
}

void DeleteLogFiles() {
  for (const char* name : kLogFileNames) {
    const IDFile file = LogFile(name);
    if (file.Exists()) file.Delete();
  }
}

}  // namespace LoggingActions
