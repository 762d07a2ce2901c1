/*
 * Maps the host's integer link states and statuses to the fixed words that commands print. The two
 * functions switch over separate enumerations, so a value from one must not be passed to the
 * other.
 */
#include "LinkStateText.h"

#include "ILinkResource.h"
#include "ILinkUtils.h"

namespace vchost_app {

const char* ResourceStateName(int32 state) {
  switch (state) {
    case ILinkResource::kAvailable:
      return "available";
    case ILinkResource::kMissing:
      return "missing";
    case ILinkResource::kOutOfDate:
      return "out of date";
    case ILinkResource::kServerError:
      return "server error";
    case ILinkResource::kInaccessible:
      return "inaccessible";
    default:
      return "unknown";
  }
}

const char* LinkStatusName(int32 status) {
  switch (status) {
    case ILinkUtils::kLinkNormal:
      return "normal";
    case ILinkUtils::kLinkMissing:
      return "missing";
    case ILinkUtils::kLinkOutOfDate:
      return "out of date";
    case ILinkUtils::kLinkServerError:
      return "server error";
    case ILinkUtils::kLinkInaccessible:
      return "inaccessible";
    // Only a link's status has this case; ResourceStateName has no counterpart for it.
    case ILinkUtils::kLinkNoHandler:
      return "no handler";
    default:
      return "unknown";
  }
}

}  // namespace vchost_app
