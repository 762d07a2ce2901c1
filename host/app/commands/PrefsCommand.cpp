// vchost prefs: the session's link resolution preference and logging
// switches. Given NAME VALUE pairs it first changes them through the
// plug-in's preference commands, which the session keeps for later runs.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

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

template <class T>
InterfacePtr<T> SessionWorkspaceInterface() {
  ISession* session = GetExecutionContextSession();
  if (session == nullptr) return {};
  InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
  return InterfacePtr<T>(workspace, UseDefaultIID());
}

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

ErrorCode ProcessAndClear(ICommand* command) {
  const ErrorCode result = CmdUtils::ProcessCommand(command);
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
  return result;
}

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
  data->CopyLogPrefs(sessionPrefs);
  data->SetValue(position, value);
  return ProcessAndClear(command);
}

// 0 done, 1 a command failed, 2 bad usage.
int ApplyChange(const std::string& name, const std::string& value) {
  if (name == "link-resolution") {
    const std::optional<int32> resolution = ParseResolution(value);
    if (!resolution) {
      ReportError("usage", "link-resolution takes low or high");
      return 2;
    }
    return SetLinkResolution(*resolution) == kSuccess ? 0 : 1;
  }
  const int32 position = name == "http-logging"           ? IHTTPLogPrefs::kHTTPLoggingValue
                         : name == "auth-refresh-logging" ? IHTTPLogPrefs::kAuthRefreshLoggingValue
                                                          : 0;
  if (position == 0) {
    ReportError("usage", "unknown preference " + name);
    return 2;
  }
  const std::optional<bool16> enabled = ParseSwitch(value);
  if (!enabled) {
    ReportError("usage", name + " takes on or off");
    return 2;
  }
  return SetLogSwitch(position, *enabled) == kSuccess ? 0 : 1;
}

}  // namespace

int RunPrefsCommand(vchost::HostSession& session, const Arguments& args, bool json) {
  if (args.size() % 2 != 0) {
    ReportError("usage",
                "prefs takes pairs: link-resolution low|high, http-logging on|off, auth-refresh-logging on|off");
    return 2;
  }
  InterfacePtr<IHTTPLinkPrefs> linkPrefs = SessionWorkspaceInterface<IHTTPLinkPrefs>();
  InterfacePtr<IHTTPLogPrefs> logPrefs = SessionWorkspaceInterface<IHTTPLogPrefs>();
  if (!linkPrefs || !logPrefs) {
    ReportError("prefs", "the VarnelConnector plug-in is not loaded");
    return 1;
  }
  for (std::size_t index = 0; index < args.size(); index += 2) {
    const int status = ApplyChange(args[index], args[index + 1]);
    if (status == 1) ReportError("prefs", "changing " + args[index] + " failed");
    if (status != 0) return status;
  }
  const int32 resolution = linkPrefs->GetLinkResolution();
  const bool http = logPrefs->GetHTTPLogging() != kFalse;
  const bool authRefresh = logPrefs->GetAuthRefreshLogging() != kFalse;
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
