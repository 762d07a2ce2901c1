// libFuzzer target for the URI of a dragged text or URL: any bytes another
// application may offer. What is taken is an http or https URI without a
// control character or a blank, read from the first line only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "StringUtils.h"
#include "dragdrop/DroppedURIText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  URI uri;
  if (!DroppedURIText(text, uri)) return 0;
  std::string taken;
  StringUtils::ConvertWideStringToUTF8(uri.GetURI(), taken);
  for (const char character : taken) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte <= 0x20 || byte == 0x7F) std::abort();
  }
  std::string scheme;
  StringUtils::ConvertWideStringToUTF8(uri.GetComponent(URI::kScheme), scheme);
  for (char& c : scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (scheme != "http" && scheme != "https") std::abort();
  if (uri.GetComponent(URI::kAuthority).empty()) std::abort();
  // Nothing after the first line break decides anything.
  const std::size_t lineBreak = text.find_first_of("\r\n");
  if (lineBreak != std::string::npos) {
    URI again;
    if (!DroppedURIText(text.substr(0, lineBreak) + "\nanything else", again) || !(again == uri)) std::abort();
  }
  return 0;
}
