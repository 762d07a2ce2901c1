/*
 * Filters URIs by scheme, ignoring case: a URI passes when its scheme was added, or when no scheme
 * was.
 */
#include "LinkResourceQuery.h"

void LinkResourceQuery::SetScheme(const WideString& scheme) {
  WideString lower = scheme;
  lower.ToLower();
  schemes_.push_back(lower);
}

bool LinkResourceQuery::Matches(const URI& uri) const {
  if (schemes_.empty()) return true;
  WideString scheme = uri.GetComponent(URI::kScheme);
  scheme.ToLower();
  for (const WideString& wanted : schemes_) {
    if (wanted == scheme) return true;
  }
  return false;
}
