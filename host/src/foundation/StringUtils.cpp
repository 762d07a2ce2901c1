/*
 * Converts between UTF-8 and wide text, and fills the markers ^1 to ^9 in a string with parameter
 * texts. The overloads hand the addresses of their arguments to one shared routine, which makes a
 * single pass, so markers inside inserted text are not expanded.
 */
#include "StringUtils.h"

#include <initializer_list>

namespace StringUtils {

void ConvertWideStringToUTF8(const WideString& text, std::string& out) { out = text.GetSystemString(); }

void ConvertUTF8ToWideString(const std::string& utf8, WideString& out) { out = WideString(utf8); }

namespace {

void ReplaceParameters(PMString* text, std::initializer_list<const PMString*> parameters) {
  if (text == nullptr) return;
  const std::u16string& source = text->GetWideString().u16();
  // Built separately, because a parameter may be the same string as `text`.
  std::u16string result;
  result.reserve(source.size());
  for (std::size_t position = 0; position < source.size(); ++position) {
    const char16_t unit = source[position];
    const bool marker =
        unit == u'^' && position + 1 < source.size() && source[position + 1] >= u'1' && source[position + 1] <= u'9';
    const std::size_t number = marker ? static_cast<std::size_t>(source[position + 1] - u'0') : 0;
    // With two parameters, "^3" stays: the caret is copied now and the digit in the next turn.
    if (!marker || number > parameters.size()) {
      result.push_back(unit);
      continue;
    }
    // Markers count from one and take a single digit, so "^10" is parameter 1 followed by "0".
    result += parameters.begin()[number - 1]->GetWideString().u16();
    ++position;  // skip the digit
  }
  text->SetString(WideString(std::move(result)));
}

}  // namespace

void ReplaceStringParameters(PMString* text, const PMString& parameter1) { ReplaceParameters(text, {&parameter1}); }

void ReplaceStringParameters(PMString* text, const PMString& parameter1, const PMString& parameter2) {
  ReplaceParameters(text, {&parameter1, &parameter2});
}

void ReplaceStringParameters(PMString* text, const PMString& parameter1, const PMString& parameter2,
                             const PMString& parameter3) {
  ReplaceParameters(text, {&parameter1, &parameter2, &parameter3});
}

}  // namespace StringUtils
