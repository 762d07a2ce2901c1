/*
 * Splits a URI into scheme, authority, path, query and fragment, joins them again and checks them.
 * SetURI scans once from left to right, each part starting where the previous one ended, and
 * stores the parts even when the result is invalid. A presence flag beside each text tells an
 * empty part from an absent one, and GetURI, IsValid and the comparison all rely on it. Parts can
 * also be set singly without any check, so IsValid looks again for delimiters that parsing could
 * not have left in them.
 */
#include "URI.h"

namespace {

bool IsAsciiLetter(char16_t unit) { return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z'); }
bool IsAsciiDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

// The first character must be a letter; digits, "+", "-" and "." may only follow, so "h2" passes
// and "2h" does not.
bool IsValidScheme(const std::u16string& scheme) {
  if (scheme.empty() || !IsAsciiLetter(scheme[0])) return false;
  for (char16_t unit : scheme) {
    if (!IsAsciiLetter(unit) && !IsAsciiDigit(unit) && unit != u'+' && unit != u'-' && unit != u'.') return false;
  }
  return true;
}

bool HoldsAnyOf(const std::u16string& text, const char16_t* units) {
  return text.find_first_of(units) != std::u16string::npos;
}

// Controls (C0, DEL, C1), Unicode's blanks (White_Space) and the invisible
// format characters that make one text look like another (zero-width
// spaces and joiners, direction marks and overrides, the byte order mark):
// none belongs in a URI, and a client would encode each differently.
bool IsControlOrBlank(char16_t unit) {
  // The first range includes the ordinary space, the second ends with the no-break space 0xA0.
  if (unit <= 0x20 || (unit >= 0x7F && unit <= 0xA0)) return true;
  switch (unit) {
    case 0x1680: case 0x180E: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x2060:
    case 0x3000: case 0xFEFF:
      return true;
    default:
      break;
  }
  return (unit >= 0x2000 && unit <= 0x200F) || (unit >= 0x202A && unit <= 0x202E) || (unit >= 0x2066 && unit <= 0x2069);
}

bool HoldsControlOrBlank(const std::u16string& text) {
  for (char16_t unit : text) {
    if (IsControlOrBlank(unit)) return true;
  }
  return false;
}

// The port is what follows the last ":" that is not inside an IP literal's
// brackets; it may be empty, otherwise digits only.
bool HasValidPort(const std::u16string& authority) {
  const std::size_t closingBracket = authority.rfind(u']');
  const std::size_t colon = authority.rfind(u':');
  if (colon == std::u16string::npos) return true;
  // In "[::1]" the last colon belongs to the address, so there is no port. In "[::1]:80" it comes
  // after the bracket and "80" is checked.
  if (closingBracket != std::u16string::npos && colon < closingBracket) return true;
  // A ":" inside the user information (before "@") is not a port separator.
  const std::size_t at = authority.rfind(u'@');
  // In "user:pw@host" the colon at 4 lies before the "@" at 7, so "pw" is not tested for digits.
  if (at != std::u16string::npos && colon < at) return true;
  // With "host:" the loop has nothing to visit and the empty port passes. No upper limit is put on
  // the number.
  for (std::size_t index = colon + 1; index < authority.size(); ++index) {
    if (!IsAsciiDigit(authority[index])) return false;
  }
  return true;
}

}  // namespace

// The parse result is dropped here; callers learn it from IsValid.
URI::URI(const WideString& text) { SetURI(text); }

bool URI::SetURI(const std::string& utf8) { return SetURI(WideString(utf8)); }

bool URI::SetURI(const WideString& text) {
  Clear();
  const std::u16string& whole = text.u16();
  std::size_t position = 0;

  // The colon must come before any other delimiter: "a/b:c" stops at the slash, has no scheme and
  // becomes all path.
  const std::size_t schemeEnd = whole.find_first_of(u":/?#");
  if (schemeEnd != std::u16string::npos && schemeEnd > 0 && whole[schemeEnd] == u':') {
    SetComponent(kScheme, WideString(whole.substr(0, schemeEnd)));
    position = schemeEnd + 1;
  }
  // The position is at most the length, which compare accepts, so text ending right after the
  // scheme's colon simply has no authority.
  if (whole.compare(position, 2, u"//") == 0) {
    const std::size_t authorityStart = position + 2;
    std::size_t authorityEnd = whole.find_first_of(u"/?#", authorityStart);
    if (authorityEnd == std::u16string::npos) authorityEnd = whole.size();
    SetComponent(kAuthority, WideString(whole.substr(authorityStart, authorityEnd - authorityStart)));
    position = authorityEnd;
  }
  std::size_t pathEnd = whole.find_first_of(u"?#", position);
  if (pathEnd == std::u16string::npos) pathEnd = whole.size();
  SetComponent(kPath, WideString(whole.substr(position, pathEnd - position)));
  position = pathEnd;
  if (position < whole.size() && whole[position] == u'?') {
    // Only "#" ends the query, so a further "?" stays part of it.
    std::size_t queryEnd = whole.find(u'#', position);
    if (queryEnd == std::u16string::npos) queryEnd = whole.size();
    SetComponent(kQuery, WideString(whole.substr(position + 1, queryEnd - position - 1)));
    position = queryEnd;
  }
  if (position < whole.size() && whole[position] == u'#') {
    SetComponent(kFragment, WideString(whole.substr(position + 1)));
  }
  return IsValid();
}

// Delimiters follow the presence flags, not the texts, so "a:b?" keeps its trailing "?" although
// the query is empty.
WideString URI::GetURI() const {
  WideString text;
  if (present_[kScheme]) text.Append(components_[kScheme]).Append(u':');
  if (present_[kAuthority]) text.Append(u'/').Append(u'/').Append(components_[kAuthority]);
  if (present_[kPath]) text.Append(components_[kPath]);
  if (present_[kQuery]) text.Append(u'?').Append(components_[kQuery]);
  if (present_[kFragment]) text.Append(u'#').Append(components_[kFragment]);
  return text;
}

bool URI::HasComponent(int32 component) const {
  if (component < 0 || component >= kComponentCount) return false;
  return present_[component];
}

WideString URI::GetComponent(int32 component) const {
  if (!HasComponent(component)) return {};
  return components_[component];
}

void URI::SetComponent(int32 component, const WideString& text) {
  if (component < 0 || component >= kComponentCount) return;
  components_[component] = text;
  present_[component] = component != kPath || !text.empty();
}

void URI::ClearComponent(int32 component) {
  if (component < 0 || component >= kComponentCount) return;
  components_[component].Clear();
  present_[component] = false;
}

void URI::Clear() {
  for (int32 component = 0; component < kComponentCount; ++component) ClearComponent(component);
}

bool URI::IsValid() const {
  // A scheme is required, so a relative reference such as "/p?q" can be parsed and read back but
  // is not valid.
  if (!present_[kScheme] || !IsValidScheme(components_[kScheme].u16())) return false;
  for (int32 component = 0; component < kComponentCount; ++component) {
    if (present_[component] && HoldsControlOrBlank(components_[component].u16())) return false;
  }
  const std::u16string& path = components_[kPath].u16();
  if (present_[kAuthority]) {
    const std::u16string& authority = components_[kAuthority].u16();
    // One of these characters would end the authority early if the joined text were parsed again.
    if (HoldsAnyOf(authority, u"/?#") || !HasValidPort(authority)) return false;
    // Without the leading slash, authority "h" and path "p" would join to "//hp" and read back as
    // authority "hp".
    if (!path.empty() && path[0] != u'/') return false;
  } else if (path.size() >= 2 && path[0] == u'/' && path[1] == u'/') {
    return false;
  }
  if (HoldsAnyOf(path, u"?#")) return false;
  if (present_[kQuery] && HoldsAnyOf(components_[kQuery].u16(), u"#")) return false;
  return true;
}

bool URI::operator==(const URI& other) const {
  for (int32 component = 0; component < kComponentCount; ++component) {
    // An absent part differs from an empty one, so "a:b" and "a:b?" are unequal.
    if (present_[component] != other.present_[component]) return false;
    if (components_[component] != other.components_[component]) return false;
  }
  return true;
}
