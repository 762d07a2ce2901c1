/*
 * Makes text fit on one line by writing control bytes as escapes, so a line feed becomes \n and
 * byte 0x01 becomes \x01, while UTF-8 bytes pass unchanged.
 */
#include <cstdio>

#include "HostSession.h"

namespace vchost {

std::string OneLine(const std::string& text) {
  std::string line;
  line.reserve(text.size());
  for (const char character : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as below 0x20.
    const unsigned char byte = static_cast<unsigned char>(character);
    if (byte == '\n') {
      line += "\\n";
    } else if (byte == '\r') {
      line += "\\r";
    } else if (byte == '\t') {
      line += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      line += escaped;
    } else {
      line += character;
    }
  }
  return line;
}

}  // namespace vchost
