// vchost doctor's sign-in lines: whether the connector is signed in, as whom
// and since when, whether it asked for tokens again, and the authorization
// endpoint `vchost signin` would use. Never a token.
#pragma once

#include <nlohmann/json.hpp>

namespace vchost_app {

// Adds "sign_in" to the report.
void AddSignInDoctorReport(nlohmann::json& report);
void PrintSignInDoctorReport(const nlohmann::json& report);

}  // namespace vchost_app
