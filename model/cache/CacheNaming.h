// File names of cached link content, and the rule that keeps every such name
// a plain file name inside the cache folder. Pure functions: callable from
// any thread.
#pragma once

#include <string>
#include <string_view>

#include "PMTypes.h"

namespace CacheNaming {

// The longest cache file name, in bytes. File systems accept 255; the rest is
// left for helpers that write a temporary file named after its target beside
// it and rename it into place (the host's atomic writers and copies add up to
// about 40 bytes).
inline constexpr std::size_t kMaximumFileNameBytes = 200;

// Makes `name` (UTF-8, from pieces that come from outside) safe to use as one
// file name inside the cache folder. Deterministic; an ordinary name comes
// back byte for byte. Changed are only:
// - "/", "\", NUL and the other control characters (C0, DEL and C1) and every
//   byte that is not part of well-formed UTF-8: each such byte becomes "%"
//   and its two upper-case hex digits;
// - a "." at the very start, which becomes "%2E", so the name is never ".",
//   "..", hidden, or a temporary download name (which begin with ".");
// - a name longer than kMaximumFileNameBytes: it is cut at a character
//   boundary and "~" plus 16 hex digits of a hash of the whole name are
//   added, followed by the name's extension when that is short.
// The result is never empty for a non-empty name, holds no "/" and no NUL,
// and is valid UTF-8. An empty name stays empty.
std::string SafeFileName(std::string_view name);

// The decimal text of a number as the host writes it; empty when the host
// cannot turn it into text.
std::string DecimalText(uint64 value);

// The origin of a link's URI (scheme, host and port) as 16 lower-case hex
// digits of a BLAKE2b digest of "scheme://host:port": the scheme and the
// host in lower case, any user information left out, and the port given
// explicitly (80 for http, 443 for https when the authority names none).
// Cache names carry it so that two origins never share a file: content a
// server names with another server's asset identifier and time stamp lands
// under a name of its own. A digest rather than the host itself keeps names
// short and free of ":" and "[". Empty when the authority has no host.
std::string OriginTag(std::string_view scheme, std::string_view authority);

// "korvex-" + origin tag + "-" + modification time + "-" + "low"/"high" + "-"
// + asset identifier + "-" + display file name, made safe. The rendition word
// is "low" for resolution 1 (the low-resolution rendition) and "high" for
// every other value. The asset identifier is taken byte for byte; the display
// name is UTF-8. Empty without an origin tag, for a modification time of 0
// (no stamp: nothing known identifies the content) and when the time cannot
// be turned into text.
std::string AssetFileName(std::string_view originTag, uint64 modificationTime, int32 resolution,
                          std::string_view assetID, std::string_view displayName);

// "korvex-wf-" + origin tag + "-" + asset identifier + "-" + version + "-" +
// display file name, made safe. Empty without an origin tag or a version.
std::string WorkflowFileName(std::string_view originTag, std::string_view assetID, std::string_view version,
                             std::string_view displayName);

// URI scheme + "-" + origin tag + "-" + modification time + "-" + size + "-"
// + short name, made safe. Empty without an origin tag, for a modification
// time of 0 (no stamp) and when the time or the size cannot be turned into
// text.
std::string WebLinkFileName(std::string_view scheme, std::string_view originTag, uint64 modificationTime, uint64 size,
                            std::string_view shortName);

}  // namespace CacheNaming
