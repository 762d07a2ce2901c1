// vchost prefs: the session's link resolution preference, logging switches
// and the columns the Links panel shows. Given NAME VALUE pairs it first
// changes them (the model's through the plug-in's preference commands), and
// the session keeps them for later runs.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "CmdUtils.h"
#include "Commands.h"
#include "CommandText.h"
#include "JSONOutput.h"
#include "ErrorUtils.h"
#include "IHTTPLinkPrefs.h"
#include "IHTTPLogPrefs.h"
#include "ISession.h"
#include "IWorkspace.h"
#include "InterfacePtr.h"
#include "PanelColumns.h"

namespace vchost_app {
namespace {

// Looks the interface T up on the session's workspace by T's own default IID. The result may be
// null, without a session for one, so callers test it before use.
template <class T>
InterfacePtr<T> SessionWorkspaceInterface() {
  ISession* session = GetExecutionContextSession();
  if (session == nullptr) return {};
  InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
  return InterfacePtr<T>(workspace, UseDefaultIID());
}

// Takes exactly "on" or "off". Off is itself a valid answer, so a wrong word gives nullopt rather
// than kFalse.
std::optional<bool16> ParseSwitch(const std::string& value) {
  if (value == "on") return kTrue;
  if (value == "off") return kFalse;
  return std::nullopt;
}

// The result is taken before the global error code is set back to success, so a failure reaches
// the caller only through the return value and is not left behind for the next command in the
// session.
ErrorCode ProcessAndClear(ICommand* command) {
  const ErrorCode result = CmdUtils::ProcessCommand(command);
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
  return result;
}

// The new value is put on the command's own data interface, and the preference changes when the
// command is processed. Without that interface nothing is processed.
ErrorCode SetLinkResolution(int32 resolution) {
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kHTTPLinkPrefsCmdBoss));
  InterfacePtr<IHTTPLinkPrefs> data(command, UseDefaultIID());
  if (!data) return kFailure;
  data->SetLinkResolution(resolution);
  return ProcessAndClear(command);
}

// Starts from the session's switches so that only the named one changes.
ErrorCode SetLogSwitch(int32 position, bool16 value) {
  InterfacePtr<IHTTPLogPrefs> sessionPrefs = SessionWorkspaceInterface<IHTTPLogPrefs>();
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kHTTPLogPrefsCmdBoss));
  InterfacePtr<IHTTPLogPrefs> data(command, UseDefaultIID());
  if (!sessionPrefs || !data) return kFailure;
  // The copy has to come before SetValue, or it would overwrite the new value. With HTTP logging
  // on and auth refresh logging off, switching the latter on copies on/off and then makes it
  // on/on.
  data->CopyLogPrefs(sessionPrefs);
  data->SetValue(position, value);
  return ProcessAndClear(command);
}

// One preference change, checked before anything is changed.
struct Change {
  std::string name;
  std::optional<int32> resolution;  // link-resolution
  // 0 means no switch; ParseChange relies on this to detect an unknown name.
  int32 logPosition = 0;            // a logging switch
  bool16 enabled = kFalse;
  // panel-columns or info-columns: the new list; "default" gives the host's.
  enum class ColumnList { kNone, kPanel, kInfoArea } columnList = ColumnList::kNone;
  LinksPanelInfoEntryList columns;

  // True for the link resolution and the logging switches, whose changes go through the plug-in's
  // commands.
  bool NeedsModel() const { return columnList == ColumnList::kNone; }
};

// The caller must have set change.columnList already, as it decides which default list is fetched.
// "default" is resolved to a real list here, so ApplyChange treats it like a list the user typed.
bool ParseColumnChange(const std::string& value, Change& change) {
  InterfacePtr<ILinksPanelPrefs> prefs = SessionLinksPanelPrefs();
  if (!prefs) {
    ReportError("prefs", "the session has no Links-panel preferences");
    return false;
  }
  if (value == "default") {
    if (change.columnList == Change::ColumnList::kPanel) {
      prefs->GetDefaultPanelColumns(change.columns);
    } else {
      prefs->GetDefaultInfoAreaEntries(change.columns);
    }
    return true;
  }
  // A typed list is parsed against the entries the host offers.
  LinksPanelInfoEntryList available;
  prefs->GetAvailableEntries(available);
  std::string error;
  if (ParseColumnList(value, available, change.columns, error)) return true;
  ReportError("usage", change.name + ": " + error);
  return false;
}

// False with the usage error reported when `name` or `value` is not one of
// the pairs the command takes.
bool ParseChange(const std::string& name, const std::string& value, Change& change) {
  change.name = name;
  if (name == "panel-columns" || name == "info-columns") {
    change.columnList = name == "panel-columns" ? Change::ColumnList::kPanel : Change::ColumnList::kInfoArea;
    return ParseColumnChange(value, change);
  }
  if (name == "link-resolution") {
    // An unknown word leaves the optional empty, which is both the error test here and the return
    // value.
    change.resolution = PreferredResolutionOf(value);
    if (!change.resolution) ReportError("usage", "link-resolution takes low or high, not " + value);
    return change.resolution.has_value();
  }
  // 0 marks a name that matched nothing, so the two positions must themselves differ from 0.
  change.logPosition = name == "http-logging"           ? IHTTPLogPrefs::kHTTPLoggingValue
                       : name == "auth-refresh-logging" ? IHTTPLogPrefs::kAuthRefreshLoggingValue
                                                        : 0;
  if (change.logPosition == 0) {
    ReportError("usage", "unknown preference " + name + " (see vchost --help)");
    return false;
  }
  const std::optional<bool16> enabled = ParseSwitch(value);
  if (!enabled) {
    ReportError("usage", name + " takes on or off, not " + value);
    return false;
  }
  change.enabled = *enabled;
  return true;
}

// Expects a Change filled by ParseChange: the logging switch is simply what remains after the
// columns and the resolution are ruled out. Column lists are set directly on the preferences and
// count as done, while the other two report the result of their command.
ErrorCode ApplyChange(const Change& change) {
  if (change.columnList != Change::ColumnList::kNone) {
    InterfacePtr<ILinksPanelPrefs> prefs = SessionLinksPanelPrefs();
    if (!prefs) return kFailure;
    if (change.columnList == Change::ColumnList::kPanel) {
      prefs->SetPanelColumns(change.columns);
    } else {
      prefs->SetInfoAreaEntries(change.columns);
    }
    return kSuccess;
  }
  if (change.resolution) return SetLinkResolution(*change.resolution);
  return SetLogSwitch(change.logPosition, change.enabled);
}

// In JSON mode this only adds keys to `out`, which the caller prints once complete; in text mode
// it prints at once and leaves `out` alone. The values are read here, after the changes were
// applied, so they are the resulting ones.
void PrintModelPrefs(const IHTTPLinkPrefs& linkPrefs, const IHTTPLogPrefs& logPrefs, bool json, nlohmann::json& out) {
  const int32 resolution = linkPrefs.GetLinkResolution();
  const bool http = logPrefs.GetHTTPLogging() != kFalse;
  const bool authRefresh = logPrefs.GetAuthRefreshLogging() != kFalse;
  const char* resolutionName = PreferredResolutionName(resolution);
  if (json) {
    out["link_resolution"] = resolution;
    out["link_resolution_name"] = resolutionName;
    out["logging"] = {{"http", http}, {"auth_refresh", authRefresh}};
    return;
  }
  std::printf("link resolution: %s (%d)\n", resolutionName, resolution);
  std::printf("HTTP logging: %s\n", http ? "on" : "off");
  std::printf("auth refresh logging: %s\n", authRefresh ? "on" : "off");
}

void PrintColumnPrefs(const ILinksPanelPrefs& prefs, bool json, nlohmann::json& out) {
  LinksPanelInfoEntryList panel;
  LinksPanelInfoEntryList infoArea;
  prefs.GetPanelColumns(panel);
  prefs.GetInfoAreaEntries(infoArea);
  if (json) {
    out["panel_columns"] = ColumnsJSON(panel);
    out["info_columns"] = ColumnsJSON(infoArea);
    return;
  }
  std::printf("panel columns: %s\n", ColumnNames(panel).c_str());
  std::printf("info columns: %s\n", ColumnNames(infoArea).c_str());
}

}  // namespace

int RunPrefsCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  // An odd count means a name without its value. No words at all is valid and just shows the
  // preferences.
  if (args.words.size() % 2 != 0) {
    ReportError("usage", std::string("prefs takes pairs: ") + kPrefsPairs);
    return 2;
  }
  // Every pair is checked before the first change, so a usage error changes nothing.
  std::vector<Change> changes(args.words.size() / 2);
  // Pair i sits at words 2i and 2i+1: in "http-logging on link-resolution high" the second change
  // reads words 2 and 3.
  for (std::size_t index = 0; index < changes.size(); ++index) {
    if (!ParseChange(args.words[2 * index], args.words[2 * index + 1], changes[index])) return 2;
  }
  // The model's preferences need the model plug-in; the columns are the host's.
  InterfacePtr<IHTTPLinkPrefs> linkPrefs = SessionWorkspaceInterface<IHTTPLinkPrefs>();
  InterfacePtr<IHTTPLogPrefs> logPrefs = SessionWorkspaceInterface<IHTTPLogPrefs>();
  InterfacePtr<ILinksPanelPrefs> columnPrefs = SessionLinksPanelPrefs();
  // Both interfaces are needed; with only one, the model counts as absent and neither is shown.
  const bool model = linkPrefs && logPrefs;
  // A separate pass before anything is applied: without the plug-in, "panel-columns default
  // http-logging on" fails here with the columns still unchanged.
  for (const Change& change : changes) {
    if (change.NeedsModel() && !model) {
      ReportError("prefs", "the VarnelConnector plug-in is not loaded");
      return 1;
    }
  }
  // Changes are applied in the order given, so the last of two for the same name wins. A failure
  // stops the loop, but the changes before it stay in force.
  for (const Change& change : changes) {
    if (ApplyChange(change) != kSuccess) {
      ReportError("prefs", "changing " + change.name + " failed");
      return 1;
    }
  }
  // Starts as an empty object, so JSON mode prints a valid document even when neither group of
  // preferences is available.
  nlohmann::json out = nlohmann::json::object();
  if (model) PrintModelPrefs(*linkPrefs, *logPrefs, json, out);
  if (columnPrefs) PrintColumnPrefs(*columnPrefs, json, out);
  if (json) PrintJSON(out);
  return 0;
}

}  // namespace vchost_app
