/*
 * Derives display names from a link resource's URI. Both name functions take the raw text and pass
 * it through PercentDecode only when it is meant for the user interface.
 */
#include "links/LinkNames.h"

#include "StringUtils.h"

namespace host {
namespace {

// Gives -1 for a unit that is not a hex digit, which makes PercentDecode keep the escape as text.
int HexValue(char16_t unit) {
  if (unit >= u'0' && unit <= u'9') return unit - u'0';
  if (unit >= u'a' && unit <= u'f') return unit - u'a' + 10;
  if (unit >= u'A' && unit <= u'F') return unit - u'A' + 10;
  return -1;
}

}  // namespace

WideString PercentDecode(const WideString& text) {
  std::string utf8;
  // Escapes stand for bytes, and one character may need several, so decoding works on UTF-8:
  // "%C3%A9" becomes two bytes and then one letter.
  StringUtils::ConvertWideStringToUTF8(text, utf8);
  std::string decoded;
  decoded.reserve(utf8.size());
  for (std::size_t index = 0; index < utf8.size(); ++index) {
    // Both digits must be present, so a trailing "%4" is copied unchanged.
    if (utf8[index] == '%' && index + 2 < utf8.size()) {
      int high = HexValue(static_cast<unsigned char>(utf8[index + 1]));
      int low = HexValue(static_cast<unsigned char>(utf8[index + 2]));
      if (high >= 0 && low >= 0) {
        decoded.push_back(static_cast<char>(high * 16 + low));
        index += 2;
        continue;
      }
    }
    decoded.push_back(utf8[index]);
  }
  WideString result;
  StringUtils::ConvertUTF8ToWideString(decoded, result);
  return result;
}

// Trailing slashes are dropped first, so a path of "/a/b%20c/" gives "b%20c", or "b c" for the
// user interface.
WideString ShortNameOf(const URI& uri, bool forUI) {
  std::u16string path = uri.GetComponent(URI::kPath).u16();
  while (!path.empty() && path.back() == u'/') path.pop_back();
  std::size_t slash = path.rfind(u'/');
  std::u16string segment = slash == std::u16string::npos ? path : path.substr(slash + 1);
  if (segment.empty()) segment = uri.GetComponent(URI::kAuthority).u16();
  WideString name{segment};
  return forUI ? PercentDecode(name) : name;
}

WideString LongNameOf(const URI& uri, bool forUI) {
  WideString text = uri.GetURI();
  return forUI ? PercentDecode(text) : text;
}

}  // namespace host
