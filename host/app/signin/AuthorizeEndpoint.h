// Where `vchost signin` sends the browser: the account URL +
// "v6/authentication/oauth2/authorize", or the connector property
// "vc.authorize_url" of the connector properties file when it names another
// endpoint. The property is the sign-in's own (the Korvex panel's job, which
// vchost does here): the connector does not read it, so vchost reads that
// one line of the file itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vchost_app {

inline constexpr const char* kAuthorizeURLKey = "vc.authorize_url";

struct AuthorizeEndpointSetting {
  std::string value;  // as written (blanks around it dropped); empty when the line is missing
  uint32_t line = 0;  // the line it is on, 0 when missing
};

// The "vc.authorize_url" line of the connector properties file at `path`
// (the last one wins, as for the connector's keys).
AuthorizeEndpointSetting ReadAuthorizeEndpointSetting(const std::string& path);

// The endpoint for `accountURL` (which ends with "/"), or nullopt with the
// reason: a setting that is not an http or https URL, or a plain http
// endpoint for an https account, which would send the sign-in's state and
// challenge, and the user's password, in the clear.
std::optional<std::string> AuthorizeEndpoint(const std::string& accountURL, const AuthorizeEndpointSetting& setting,
                                             std::string& why);

// "http" or "https" when `url` is an absolute URL of that scheme with a host
// and no blank or control character; empty otherwise.
std::string WebScheme(const std::string& url);

}  // namespace vchost_app
