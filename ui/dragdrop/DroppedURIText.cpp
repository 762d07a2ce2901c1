/*
 * Parses the trimmed first line into a local URI, which reaches the caller only after the scheme
 * and authority checks pass.
 */
#include "dragdrop/DroppedURIText.h"

#include <algorithm>
#include <cctype>

#include "StringUtils.h"

namespace {

std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find_first_of("\r\n"));
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  const auto first = std::find_if_not(line.begin(), line.end(), blank);
  // For " a " the range runs from 1 to 2; an all-blank line gives end and begin, so the test below
  // yields an empty string.
  const auto last = std::find_if_not(line.rbegin(), line.rend(), blank).base();
  return first < last ? std::string(first, last) : std::string();
}

bool IsHTTPScheme(const WideString& text) {
  std::string scheme;
  StringUtils::ConvertWideStringToUTF8(text, scheme);
  // std::tolower is undefined for negative values other than EOF, hence the unsigned char.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme == "http" || scheme == "https";
}

}  // namespace

bool DroppedURIText(const std::string& utf8, URI& uri) {
  URI parsed;
  if (!parsed.SetURI(FirstLine(utf8))) return false;
  if (!IsHTTPScheme(parsed.GetComponent(URI::kScheme))) return false;
  if (parsed.GetComponent(URI::kAuthority).empty()) return false;
  uri = parsed;
  return true;
}
