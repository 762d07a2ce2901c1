#include "ErrorUtils.h"

#include "PMString.h"

namespace {
// Per thread, so that work on other threads never sees or clears the main
// thread's pending error.
thread_local ErrorCode tGlobalError = kSuccess;
thread_local PMString tGlobalErrorString;
}  // namespace

ErrorCode ErrorUtils::PMGetGlobalErrorCode() { return tGlobalError; }

void ErrorUtils::PMSetGlobalErrorCode(ErrorCode code, const PMString* message) {
  tGlobalError = code;
  tGlobalErrorString = (code == kSuccess || message == nullptr) ? PMString() : *message;
}

const PMString& ErrorUtils::PMGetGlobalErrorString() { return tGlobalErrorString; }
