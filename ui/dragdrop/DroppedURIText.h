// The URI a dragged text or URL stands for.
#pragma once

#include <string>

#include "URI.h"

// The URI of dragged text (or of a dragged URL, which browsers may follow
// with a title on the next line): its first line, up to the first CR or LF,
// without the spaces and tabs around it. True when that line is an http or
// https URI with a host (URI::IsValid, so no control character or blank in
// it); false otherwise, `uri` then unchanged. A text of several lines is
// never one URI: the line breaks would go into the link's address. Any thread.
bool DroppedURIText(const std::string& utf8, URI& uri);
