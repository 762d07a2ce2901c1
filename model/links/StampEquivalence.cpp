/*
 * Compares two stamps by the text before their metadata marker, after a quick test for full
 * equality.
 */
#include "links/StampEquivalence.h"

#include <string_view>

namespace {

std::u16string_view BeforeMetadata(const WideString& stamp) {
  static constexpr std::u16string_view kMarker = u" {\"Data\"";
  const std::u16string_view text = stamp.u16();
  // Without the marker find returns npos, and substr then yields the whole stamp.
  return text.substr(0, text.find(kMarker));
}

}  // namespace

bool StampsEquivalent(const WideString& first, const WideString& second) {
  if (first == second) return true;
  return BeforeMetadata(first) == BeforeMetadata(second);
}
