// The global error code: how commands and host calls report failure.
#pragma once

#include "PMTypes.h"

class PMString;

// The error code is per thread: the main thread's is the one commands use.
class VCHOST_API ErrorUtils {
 public:
  static ErrorCode PMGetGlobalErrorCode();
  // Sets the code and, optionally, a message; kSuccess clears both.
  static void PMSetGlobalErrorCode(ErrorCode code, const PMString* message = nullptr);
  static const PMString& PMGetGlobalErrorString();
};
