#include "korvex/TokenMasking.h"

#include <algorithm>

#include "transfer/LogMasking.h"

namespace {

bool IsNamed(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsBlank(char character) { return character == ' ' || character == '\t' || character == '\r' || character == '\n'; }

std::size_t SkipBlanks(std::string_view text, std::size_t position) {
  while (position < text.size() && IsBlank(text[position])) ++position;
  return position;
}

// The position of the quote that ends the string starting at `position`
// (just after its opening quote), or the end of the text.
std::size_t EndOfString(std::string_view text, std::size_t position) {
  while (position < text.size()) {
    if (text[position] == '\\') {
      // A backslash and the character after it are passed as a pair. A backslash at the very end
      // moves the position past the text, which ends the loop and gives the text's size.
      position += 2;
      continue;
    }
    if (text[position] == '"') return position;
    ++position;
  }
  return text.size();
}

}  // namespace

std::string MaskFormFields(std::string_view body, std::initializer_list<std::string_view> names) {
  std::string masked;
  masked.reserve(body.size());
  std::size_t start = 0;
  // The start may equal the size: for "a=1&" it becomes 4 after the separator, and one last empty
  // field ends the loop, so the trailing "&" is kept.
  while (start <= body.size()) {
    const std::size_t end = std::min(body.find('&', start), body.size());
    const std::string_view field = body.substr(start, end - start);
    const std::size_t equals = field.find('=');
    if (equals != std::string_view::npos && IsNamed(field.substr(0, equals), names)) {
      masked.append(field.substr(0, equals + 1)).append(kLogMask);
    } else {
      masked.append(field);
    }
    if (end == body.size()) break;
    masked.push_back('&');
    start = end + 1;
  }
  return masked;
}

std::string MaskStringMembers(std::string_view text, std::initializer_list<std::string_view> names) {
  std::string masked;
  masked.reserve(text.size());
  std::size_t copied = 0;
  std::size_t position = 0;
  while ((position = text.find('"', position)) != std::string_view::npos) {
    const std::size_t nameEnd = EndOfString(text, position + 1);
    if (nameEnd >= text.size()) break;
    const std::string_view name = text.substr(position + 1, nameEnd - position - 1);
    std::size_t next = SkipBlanks(text, nameEnd + 1);
    if (!IsNamed(name, names) || next >= text.size() || text[next] != ':') {
      // Continuing after the closing quote keeps opening and closing quotes paired, so a string
      // value is not mistaken for a gap between strings.
      position = nameEnd + 1;
      continue;
    }
    next = SkipBlanks(text, next + 1);
    if (next >= text.size() || text[next] != '"') {
      // The value is no string; scanning resumes at its first character, so members inside a
      // nested object are still found.
      position = next;
      continue;
    }
    const std::size_t valueStart = next + 1;
    const std::size_t valueEnd = EndOfString(text, valueStart);
    // In {"t":"ab"} the value runs from 6 to 8: characters 0 to 5 are copied, then the mask, and
    // copying later resumes at the closing quote, 8. A value without a closing quote is masked to
    // the end of the text.
    masked.append(text.substr(copied, valueStart - copied)).append(kLogMask);
    copied = valueEnd;
    position = valueEnd + 1;
  }
  if (copied < text.size()) masked.append(text.substr(copied));
  return masked;
}
