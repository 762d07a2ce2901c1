// A URI held as its five components: scheme, authority, path, query and
// fragment (RFC 3986).
#pragma once

#include <string>

#include "PMTypes.h"
#include "WideString.h"

// A value type. Each component is either absent or present with a text that
// may be empty ("http://h?" has an empty query, "http://h" none). The path is
// present when it is not empty, because every URI has a path in RFC 3986 and
// an empty one cannot be told from a missing one in the text form.
// Not synchronised: one object per thread at a time.
class VCHOST_API URI {
 public:
  // Component numbers, in the host's numbering.
  enum Component : int32 { kScheme = 0, kAuthority = 1, kPath = 2, kQuery = 3, kFragment = 4 };
  static constexpr int32 kComponentCount = 5;

  URI() = default;
  // Parses `text` as SetURI does.
  explicit URI(const WideString& text);

  // Splits `text` into components with the parsing rule of RFC 3986
  // appendix B, which accepts every string: a scheme before the first ":"
  // that comes before any "/", "?" or "#", an authority after "//", then the
  // path up to "?" or "#", the query up to "#", and the fragment. Nothing is
  // decoded. Returns IsValid() for the result.
  bool SetURI(const WideString& text);
  bool SetURI(const std::string& utf8);
  // The text form (RFC 3986 section 5.3): scheme ":", "//" authority, path,
  // "?" query, "#" fragment, each part only when its component is present.
  WideString GetURI() const;

  // An out-of-range component is never present.
  bool HasComponent(int32 component) const;
  // The component's text; empty when absent or out of range.
  WideString GetComponent(int32 component) const;
  // Makes the component present with `text` (an empty path makes the path
  // absent). The text is taken as it is; IsValid tells whether the result
  // still reads back the same from its text form.
  void SetComponent(int32 component, const WideString& text);
  void ClearComponent(int32 component);
  void Clear();

  // True when the URI has a scheme of the form ALPHA *( ALPHA / DIGIT / "+" /
  // "-" / "." ) and its text form parses back into the same components: the
  // authority holds no "/", "?" or "#" and a port of digits only, a path with
  // an authority is empty or begins with "/", a path without one does not
  // begin with "//", the path holds no "?" or "#", the query no "#", and no
  // component holds a control character (C0, DEL, C1) or a blank (Unicode
  // white space, or an invisible format character such as a zero-width
  // space, a direction mark or the byte order mark).
  bool IsValid() const;

  // Equal when the same components are present with equal texts.
  bool operator==(const URI& other) const;

 private:
  WideString components_[kComponentCount];
  bool present_[kComponentCount] = {false, false, false, false, false};
};
