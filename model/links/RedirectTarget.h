// Where a redirect of the web check leads.
#pragma once

#include <optional>
#include <string>

// The URL a "Location" value `location` names from the URL `current`: an
// absolute value as it stands, a relative one ("/b", "b", "//host/b", "?q")
// resolved against `current` (libcurl's URL parser, RFC 3986). None unless
// the result is an http or https URL (a "file:", "ftp:" or unknown scheme,
// text that does not parse, or a `current` that does not parse).
// Any thread.
std::optional<std::string> ResolveRedirectTarget(const std::string& current, const std::string& location);
