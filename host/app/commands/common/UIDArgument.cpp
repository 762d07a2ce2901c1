/*
 * Reads a command-line word as a UID, refusing trailing characters ("12a"), out-of-range numbers
 * and the invalid UID.
 */
#include "UIDArgument.h"

#include <charconv>

namespace vchost_app {

std::optional<UID> ParseUID(const std::string& text) {
  UID value = 0;
  auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (status != std::errc() || end != text.data() + text.size() || value == kInvalidUID) return std::nullopt;
  return value;
}

}  // namespace vchost_app
