// vchost prefs: the session's link resolution preference and logging
// switches. Given NAME VALUE pairs it first changes them through the
// plug-in's preference commands, which the session keeps for later runs.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "CmdUtils.h"
#include "Commands.h"
#include "JSONOutput.h"
#include "ErrorUtils.h"
#include "IHTTPLinkPrefs.h"
#include "IHTTPLogPrefs.h"
#include "ISession.h"
#include "IWorkspace.h"
#include "InterfacePtr.h"

namespace vchost_app {
namespace {

// Yields an empty pointer when there is no session or the workspace lacks the interface, which is
// the case when the plug-in providing it is not loaded; callers test for that.
template <class T>
InterfacePtr<T> SessionWorkspaceInterface() {
  ISession* session = GetExecutionContextSession();
  if (session == nullptr) return {};
  InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
  return InterfacePtr<T>(workspace, UseDefaultIID());
}

// Exact words only: "High" or an empty value gives nullopt, which ParseChange turns into a usage
// error.
std::optional<int32> ParseResolution(const std::string& value) {
  if (value == "low") return IHTTPLinkPrefs::kLowResolution;
  if (value == "high") return IHTTPLinkPrefs::kHighResolution;
  return std::nullopt;
}

std::optional<bool16> ParseSwitch(const std::string& value) {
  if (value == "on") return kTrue;
  if (value == "off") return kFalse;
  return std::nullopt;
}

// The result is saved before the global error code is reset, so a failure reaches the caller
// through the return value alone and does not linger for the commands that follow.
ErrorCode ProcessAndClear(ICommand* command) {
  const ErrorCode result = CmdUtils::ProcessCommand(command);
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
  return result;
}

// The command carries its own IHTTPLinkPrefs as its data: the value is set there, and the
// session's preference changes only when the command is processed.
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
  // Copying has to come before SetValue, which would otherwise be overwritten. With HTTP logging
  // on and auth refresh logging off, switching the latter on submits a command with both on.
  data->CopyLogPrefs(sessionPrefs);
  data->SetValue(position, value);
  return ProcessAndClear(command);
}

// One preference change, checked before anything is changed.
struct Change {
  std::string name;
  // Having a value is what marks this as a resolution change; ApplyChange picks the command by it.
  std::optional<int32> resolution;  // link-resolution
  int32 logPosition = 0;            // a logging switch
  bool16 enabled = kFalse;
};

// False with the usage error reported when `name` or `value` is not one of
// the pairs the command takes.
bool ParseChange(const std::string& name, const std::string& value, Change& change) {
  change.name = name;
  if (name == "link-resolution") {
    change.resolution = ParseResolution(value);
    if (!change.resolution) ReportError("usage", "link-resolution takes low or high, not " + value);
    return change.resolution.has_value();
  }
  // Zero stands for an unknown name, so this relies on both position constants being nonzero.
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

ErrorCode ApplyChange(const Change& change) {
  if (change.resolution) return SetLinkResolution(*change.resolution);
  return SetLogSwitch(change.logPosition, change.enabled);
}

}  // namespace

int RunPrefsCommand(vchost::HostSession& session, const Arguments& args, bool json) {
  // An odd count means that a name lacks its value; no words at all is even and simply shows the
  // current state.
  if (args.size() % 2 != 0) {
    ReportError("usage", std::string("prefs takes pairs: ") + kPrefsPairs);
    return 2;
  }
  // Every pair is checked before the first change, so a usage error changes nothing.
  std::vector<Change> changes(args.size() / 2);
  // Four words make two changes: index 0 reads words 0 and 1, index 1 reads words 2 and 3.
  for (std::size_t index = 0; index < changes.size(); ++index) {
    if (!ParseChange(args[2 * index], args[2 * index + 1], changes[index])) return 2;
  }
  // Fetched before the loop that applies the changes, so a missing plug-in is reported with
  // nothing altered.
  InterfacePtr<IHTTPLinkPrefs> linkPrefs = SessionWorkspaceInterface<IHTTPLinkPrefs>();
  InterfacePtr<IHTTPLogPrefs> logPrefs = SessionWorkspaceInterface<IHTTPLogPrefs>();
  if (!linkPrefs || !logPrefs) {
    ReportError("prefs", "the VarnelConnector plug-in is not loaded");
    return 1;
  }
  // Applied in the order given, so the later of two pairs with the same name wins. The first
  // failure stops the loop, and the changes made before it are not taken back.
  for (const Change& change : changes) {
    if (ApplyChange(change) != kSuccess) {
      ReportError("prefs", "changing " + change.name + " failed");
      return 1;
    }
  }
  // Read after the changes, so the output shows what the session now holds rather than what was
  // asked for.
  const int32 resolution = linkPrefs->GetLinkResolution();
  const bool http = logPrefs->GetHTTPLogging() != kFalse;
  const bool authRefresh = logPrefs->GetAuthRefreshLogging() != kFalse;
  // Any value other than high is named "low"; the number printed beside the name shows the stored
  // value itself.
  const char* resolutionName = resolution == IHTTPLinkPrefs::kHighResolution ? "high" : "low";
  if (json) {
    const nlohmann::json out{{"link_resolution", resolution},
                             {"link_resolution_name", resolutionName},
                             {"logging", {{"http", http}, {"auth_refresh", authRefresh}}}};
    PrintJSON(out);
    return 0;
  }
  std::printf("link resolution: %s (%d)\n", resolutionName, resolution);
  std::printf("HTTP logging: %s\n", http ? "on" : "off");
  std::printf("auth refresh logging: %s\n", authRefresh ? "on" : "off");
  return 0;
}

}  // namespace vchost_app
