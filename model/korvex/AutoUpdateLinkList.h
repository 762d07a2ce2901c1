// The links that had automatic update when the link command being processed
// on this thread began: one list per thread, so that commands processed on
// different threads never mix their lists.
#pragma once

#include <vector>

#include "UIDRef.h"

class AutoUpdateLinkList {
 public:
  // The calling thread's list, created empty on the thread's first use.
  static std::vector<UIDRef>& OfThisThread();
};
