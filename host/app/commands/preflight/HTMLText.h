// Text for HTML pages made of outside input.
#pragma once

#include <string>
#include <string_view>

namespace vchost_app {

// `text` safe as the content of an element and as a double- or single-quoted
// attribute value: & < > " ' become character references. Control characters
// other than tab and line ends, which HTML does not allow, become U+FFFD, as
// do bytes that are not UTF-8 (a page declared UTF-8 stays UTF-8).
std::string EscapeHTML(std::string_view text);

}  // namespace vchost_app
