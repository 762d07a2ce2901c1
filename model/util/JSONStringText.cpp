#include "util/JSONStringText.h"

#include <nlohmann/json.hpp>

namespace JSONStringText {

std::size_t StringEnd(std::string_view text, std::size_t start) {
  for (std::size_t index = start; index < text.size(); ++index) {
    if (text[index] == '\\') {
      ++index;  // the escaped character cannot close the string
    } else if (text[index] == '"') {
      return index;
    }
  }
  return std::string_view::npos;
}

std::optional<std::string> Decode(std::string_view escaped) {
  // An unescaped quote would end the string early, and the parser takes a
  // raw NUL for the end of its input: either would let it accept a prefix.
  if (StringEnd(escaped, 0) != std::string_view::npos) return std::nullopt;
  if (escaped.find('\0') != std::string_view::npos) return std::nullopt;
  std::string quoted;
  quoted.reserve(escaped.size() + 2);
  quoted.push_back('"');
  quoted.append(escaped);
  quoted.push_back('"');
  // No exceptions: invalid text gives a discarded value.
  const nlohmann::json value = nlohmann::json::parse(quoted, nullptr, false);
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

std::optional<std::string> ValueAfter(std::string_view text, std::string_view keyText) {
  const std::size_t key = text.find(keyText);
  if (key == std::string_view::npos) return std::nullopt;
  const std::size_t start = key + keyText.size();
  const std::size_t end = StringEnd(text, start);
  if (end == std::string_view::npos) return std::nullopt;
  return Decode(text.substr(start, end - start));
}

bool IsPlainText(std::string_view value) {
  for (const char character : value) {
    const unsigned char byte = static_cast<unsigned char>(character);
    if (byte == '"' || byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

std::optional<std::string> PlainValueAfter(std::string_view text, std::string_view keyText) {
  std::optional<std::string> value = ValueAfter(text, keyText);
  if (value && !IsPlainText(*value)) return std::nullopt;
  return value;
}

}  // namespace JSONStringText
