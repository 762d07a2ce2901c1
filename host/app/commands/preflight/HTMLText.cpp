#include "HTMLText.h"

#include "StringUtils.h"
#include "WideString.h"

namespace vchost_app {

std::string EscapeHTML(std::string_view text) {
  // Through the host's decoder and back: every byte that is not part of a
  // valid UTF-8 sequence comes back as U+FFFD.
  WideString decoded;
  StringUtils::ConvertUTF8ToWideString(std::string(text), decoded);
  std::string valid;
  StringUtils::ConvertWideStringToUTF8(decoded, valid);
  std::string out;
  out.reserve(valid.size() + valid.size() / 8);
  for (const char character : valid) {
    switch (character) {
      case '&':
        out.append("&amp;");
        break;
      case '<':
        out.append("&lt;");
        break;
      case '>':
        out.append("&gt;");
        break;
      case '"':
        out.append("&quot;");
        break;
      case '\'':
        out.append("&#39;");
        break;
      case '\t':
      case '\n':
      case '\r':
        out.push_back(character);
        break;
      default:
        if (static_cast<unsigned char>(character) < 0x20 || character == 0x7F) {
          out.append("\xEF\xBF\xBD");
        } else {
          out.push_back(character);
        }
    }
  }
  return out;
}

}  // namespace vchost_app
