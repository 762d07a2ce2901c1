// vchost doctor: what a support person asks first: the folders in use, the
// logging switches, the system proxy per scheme, the libcurl build, and the
// Korvex client's proxies, tokens and connector (KorvexDoctorReport).
#include <curl/curl.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "CacheDoctorReport.h"
#include "Commands.h"
#include "IHTTPLogPrefs.h"
#include "IKorvexDiagnostics.h"
#include "JSONOutput.h"
#include "PropertiesFileDoctorReport.h"
#include "UtilsBoss.h"
#include "KorvexDoctorReport.h"
#include "ISession.h"
#include "IWorkspace.h"
#include "InterfacePtr.h"
#include "platform/Folders.h"
#include "signin/SignInDoctorReport.h"

namespace vchost_app {
namespace {

// An unknown folder becomes null, not an empty string, so readers of the JSON can tell the two
// apart.
nlohmann::json PathOrNull(const std::optional<std::string>& path) {
  if (!path) return nullptr;
  return *path;
}

nlohmann::json Folders() {
  return {{"local_app_data", PathOrNull(vcplatform::LocalAppDataFolder())},
          {"log_folder", PathOrNull(vcplatform::DocumentsFolder())}};
}

// False stands both for a switch that is off and for preferences that could not be reached, as
// both flags start out false and change only when the preferences are found.
nlohmann::json Logging() {
  bool http = false;
  bool authRefresh = false;
  if (ISession* session = GetExecutionContextSession()) {
    InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
    InterfacePtr<IHTTPLogPrefs> prefs(workspace, UseDefaultIID());
    if (prefs) {
      http = prefs->GetHTTPLogging() != kFalse;
      authRefresh = prefs->GetAuthRefreshLogging() != kFalse;
    }
  }
  return {{"http", http}, {"auth_refresh", authRefresh}};
}

// Null per scheme when the model plug-in's diagnostics are missing.
nlohmann::json SystemProxies() {
  // Both schemes start as null and are overwritten only when the diagnostics exist. PrintReport
  // relies on the difference: null prints as "unknown", an object with found false as "none".
  InterfacePtr<IKorvexDiagnostics> diagnostics(UtilsBoss::QueryUtils<IKorvexDiagnostics>());
  nlohmann::json proxies{{"http", nullptr}, {"https", nullptr}};
  if (!diagnostics) return proxies;
  for (const char* scheme : {"http", "https"}) {
    const SystemProxyReport proxy = diagnostics->GetSystemProxyReport(scheme);
    proxies[scheme] = {{"found", proxy.found}, {"host", proxy.host}, {"port", proxy.port}};
  }
  return proxies;
}

nlohmann::json Curl() {
  // Describes the libcurl loaded at run time, which can differ from the headers this was compiled
  // with.
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  if (info == nullptr) return {{"version", ""}, {"ssl", false}};
  return {{"version", info->version != nullptr ? info->version : ""},
          {"ssl", (info->features & CURL_VERSION_SSL) != 0}};
}

// Prints the general part of the report. It indexes the report through const references, so the
// members built in RunDoctorCommand and those of AddPropertiesFileDoctorReport must be there
// already; the properties lines are printed from here to keep them between the two folder lines.
void PrintReport(const nlohmann::json& report) {
  const nlohmann::json& folders = report["folders"];
  std::printf("local application data: %s\n", PlainText(folders["local_app_data"]).c_str());
  PrintPropertiesFileDoctorReport(report);
  std::printf("log folder: %s\n", PlainText(folders["log_folder"]).c_str());
  std::printf("HTTP logging: %s\n", report["logging"]["http"].get<bool>() ? "on" : "off");
  std::printf("auth refresh logging: %s\n", report["logging"]["auth_refresh"].get<bool>() ? "on" : "off");
  for (const char* scheme : {"http", "https"}) {
    const nlohmann::json& proxy = report["system_proxy"][scheme];
    // The null test has to come first, because looking up a key in a const null value throws.
    if (proxy.is_null()) {
      std::printf("system proxy for %s: unknown\n", scheme);
    } else if (proxy["found"].get<bool>()) {
      std::printf("system proxy for %s: %s port %u\n", scheme, proxy["host"].get<std::string>().c_str(),
                  proxy["port"].get<uint32>());
    } else {
      std::printf("system proxy for %s: none\n", scheme);
    }
  }
  std::printf("libcurl %s, SSL %s\n", report["curl"]["version"].get<std::string>().c_str(),
              report["curl"]["ssl"].get<bool>() ? "supported" : "not supported");
}

}  // namespace

// Collects the whole report first and then prints it in one of two forms, so JSON and text come
// from the same data and nothing appears until the connector probe is done. The exit status is 2
// for stray arguments and otherwise 0, even when the report shows a proxy, token or connector
// problem.
int RunDoctorCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  if (!args.words.empty()) {
    ReportError("usage", "doctor takes no arguments");
    return 2;
  }
  nlohmann::json report{{"folders", Folders()},
                        {"logging", Logging()},
                        {"system_proxy", SystemProxies()},
                        {"curl", Curl()}};
  // Adds its members inside the "folders" object built just above, as well as at the top level.
  AddPropertiesFileDoctorReport(report);
  AddKorvexDoctorReport(report);
  AddSignInDoctorReport(report);
  report["cache"] = CacheDoctorReport();
  // JSON mode returns before the text printers, which keeps their lines out of the JSON on
  // standard output.
  if (json) {
    PrintJSON(report);
    return 0;
  }
  PrintReport(report);
  PrintKorvexDoctorReport(report);
  PrintSignInDoctorReport(report);
  PrintCacheDoctorReport(report["cache"]);
  return 0;
}

}  // namespace vchost_app
