// The state check of a web link (any http or https link that is not a
// Korvex asset or workflow link).
#pragma once

#include <cstddef>

#include "transfer/CurlShare.h"
#include "links/HTTPLinkResourceStatePacket.h"

// Redirect answers the web check follows: at most this many requests in
// all, the first included.
inline constexpr std::size_t kWebCheckSteps = 10;

// HEADs the packet's resourceURIText and follows the redirects (301, 302,
// 303, 307, 308) whose "Location" names an http or https URL, a relative one
// resolved against the URL asked, on one handle, for at most kWebCheckSteps
// requests. Then writes into the packet, through its setters:
// - a walk that ends on a redirect (a cycle, the step bound, a Location that
//   is missing or not http(s)): missing, no new stamp, the URI unchanged;
// - otherwise the state of the last answer (available when its transfer
//   succeeded; inaccessible for 401 and 403; else missing), and, only when
//   the last answer succeeded, the target of the last permanent redirect
//   (301, 308) as the new resource URI (a link moved to a target that fails
//   keeps its URI) and, when that answer names a Last-Modified or a
//   Content-Length, the web stamp, the modification time and the size.
// No token is ever sent, so the access marks are always cleared. Without a
// URL or a transfer handle nothing in the packet changes. The same threads
// and bounds as the asset check; its one handle comes from `connections`.
void CheckWebState(HTTPLinkResourceStatePacket& packet, CurlShare& connections);
