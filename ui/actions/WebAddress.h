// Whether a text may be handed to the system's opener as a web address.
#pragma once

#include <string>

// True for an http or https URL (scheme compared without case) with a host:
// a valid URI whose authority is not empty. Anything else (file paths, other
// schemes, text beginning with "-", text with blanks or controls) would let
// a setting or a stamp start another program or open a local file, so it is
// never opened.
bool IsWebAddress(const std::string& utf8);
