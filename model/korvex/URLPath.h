// File names and extensions of URL paths, following the host's
// path-component rules: the extension is the text after the last "." of the
// last segment. Pure functions: callable from any thread.
#pragma once

#include <string>

#include "WideString.h"

namespace URLPath {

// The text after the last "/" of `path`; the whole path when it has none.
WideString LastSegment(const WideString& path);

// The text after the last "." of `fileName`; empty when it has no ".".
WideString Extension(const WideString& fileName);

// The lower-cased extension of the last segment of the path of `urlText`
// (a URL as UTF-8 text; its query and fragment are not part of the path).
std::string LowerCaseExtensionOfURL(const std::string& urlText);

// `fileName` with its extension replaced by `extension`, or, when it has
// none, with "." and `extension` appended. An empty `extension` leaves the
// name as it is.
WideString WithExtension(const WideString& fileName, const WideString& extension);

}  // namespace URLPath
