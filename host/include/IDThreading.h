// Which thread is the host's main thread.
//
// Per-thread data: the host keeps none of its own; use C++ `thread_local`
// (for per-object data, a `static thread_local` member of the object's class
// or a map keyed by the object, held by a `thread_local` variable).
#pragma once

#include "PMTypes.h"

namespace IDThreading {

// Records the calling thread as the main thread. The session calls it once at
// start; a later call moves the role to the new caller.
VCHOST_API void SetMainThread();
// True when a main thread has been recorded.
VCHOST_API bool HasMainThread();
// True when the calling thread is the recorded main thread; false when none
// has been recorded. Any thread may call it.
VCHOST_API bool IsMainThread();
// The host's name for the same test.
inline bool IsMainThreadDomain() { return IsMainThread(); }

// Writes "<file>:<line>: <function> must run on the main thread" to stderr and
// aborts, unless no main thread is recorded (code used without a session, as
// in unit tests, is not bound to a thread) or the caller is the main thread.
VCHOST_API void CheckMainThread(const char* file, int line, const char* function);

}  // namespace IDThreading

#ifdef NDEBUG
#define VC_ASSERT_MAIN_THREAD() ((void)0)
#else
#define VC_ASSERT_MAIN_THREAD() ::IDThreading::CheckMainThread(__FILE__, __LINE__, __func__)
#endif
