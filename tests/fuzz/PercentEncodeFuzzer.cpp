// Percent-encodes arbitrary UTF-16 text and the URL text of arbitrary URIs.
// The result must be printable ASCII without blanks, and no delimiter may
// pass unencoded.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "URI.h"
#include "util/TextFunctions.h"

namespace {

void RequirePrintable(const std::string& text, const char* delimiters) {
  for (std::size_t index = 0; index < text.size(); ++index) {
    const unsigned char byte = static_cast<unsigned char>(text[index]);
    if (byte < 0x21 || byte > 0x7E) std::abort();
    if (std::strchr(delimiters, byte) != nullptr) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string units;
  for (std::size_t index = 0; index + 1 < size; index += 2)
    units.push_back(static_cast<char16_t>(data[index] | (data[index + 1] << 8)));
  const WideString text(units);

  std::string out = "stale";
  PercentEncodeUTF8(text, out, "/?#");
  RequirePrintable(out, "/?#");
  // Each unit gives at most four encoded bytes of three characters each.
  if (out.size() > text.size() * 12) std::abort();

  const URI uri(text);
  const std::string url = URIToURLText(uri);
  RequirePrintable(url, "");
  return 0;
}
