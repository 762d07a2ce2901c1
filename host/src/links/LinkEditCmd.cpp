/*
 * Runs the change the link utilities stored, unless an error is already pending; an unset change
 * counts as failure.
 */
#include "links/LinkEditCmd.h"

#include "ErrorUtils.h"
#include "PlugIn.h"

namespace host {

void LinkEditCmd::Do() {
  if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess) return;
  const ErrorCode result = change_ ? change_() : kFailure;
  if (result != kSuccess) ErrorUtils::PMSetGlobalErrorCode(result);
}

CREATE_PMINTERFACE(LinkEditCmd, kLinkEditCmdImpl.Get());

}  // namespace host
