/*
 * Picks a link's kind by testing workflow, then asset, then web.
 */
#include "LinkKindText.h"

namespace vchost_app {

const char* LinkKindText(const ILinkResourceInfo& info) {
  if (info.IsWorkflowFile()) return "workflow";
  if (info.IsKorvexAsset()) return "asset";
  return "web";
}

}  // namespace vchost_app
