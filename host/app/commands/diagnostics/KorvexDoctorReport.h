// The Korvex service client's part of `vchost doctor`.
#pragma once

#include <nlohmann/json.hpp>

namespace vchost_app {

// Adds to `report`:
//   "proxy": {"http", "https"}, each {"found", "server", "port", "credentials_set"},
//     the proxy the plug-in's transfers use (never the credentials);
//   "tokens": {"account_url", "access_token_present", "refresh_token_present",
//     "access_token_age_s"} (never a token; the age is null when no access
//     token was ever set);
//   "connector": {"url", "reachable", "failure"}, the connector URL of the
//     properties, whether a HEAD probe through the resolved https proxy
//     reached it, and when not why ("HTTP status N" or libcurl's error text).
// Members whose plug-in objects are missing hold null. Main thread, in a
// running session; the probe blocks for the request.
void AddKorvexDoctorReport(nlohmann::json& report);

// Prints the members added above as plain lines.
void PrintKorvexDoctorReport(const nlohmann::json& report);

}  // namespace vchost_app
