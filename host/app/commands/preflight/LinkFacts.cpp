/*
 * Turns a link's kind into a fixed lower-case word; a value outside the enumeration also comes out
 * as "none".
 */
#include "LinkFacts.h"

namespace vchost_app {

const char* LinkKindName(LinkKind kind) {
  switch (kind) {
    case LinkKind::kAsset:
      return "asset";
    case LinkKind::kWorkflow:
      return "workflow";
    case LinkKind::kWeb:
      return "web";
    case LinkKind::kOther:
      return "other";
    case LinkKind::kNone:
      break;
  }
  return "none";
}

}  // namespace vchost_app
