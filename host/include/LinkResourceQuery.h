// Which link resources a link manager query returns.
#pragma once

#include <vector>

#include "PMTypes.h"
#include "URI.h"
#include "WideString.h"

// An empty query matches every resource; schemes given with SetScheme widen
// it to resources of any of those schemes (compared without case).
class VCHOST_API LinkResourceQuery {
 public:
  void SetScheme(const WideString& scheme);
  const std::vector<WideString>& GetSchemes() const { return schemes_; }
  // Options the caller passes through (for example which resources count as used).
  void SetOptions(uint32 options) { options_ = options; }
  uint32 GetOptions() const { return options_; }
  bool Matches(const URI& uri) const;

 private:
  std::vector<WideString> schemes_;
  uint32 options_ = 0;
};
