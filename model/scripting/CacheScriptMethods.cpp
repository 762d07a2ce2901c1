/*
 * Runs two maintenance actions on the session's cache for scripts, failing only when there is no
 * cache to act on.
 */
#include "scripting/CacheScriptMethods.h"

#include "IHTTPLinkResourceCache.h"
#include "ISession.h"
#include "InterfacePtr.h"

namespace vc_script {
namespace {

// Looked up for each action, so no reference to the cache is kept between calls.
InterfacePtr<IHTTPLinkResourceCache> SessionCache() {
  return InterfacePtr<IHTTPLinkResourceCache>(GetExecutionContextSession(), UseDefaultIID());
}

}  // namespace

ErrorCode ClearCache() {
  InterfacePtr<IHTTPLinkResourceCache> cache = SessionCache();
  if (!cache) return kFailure;
  cache->Clear();
  return kSuccess;
}

ErrorCode TrimCache() {
  InterfacePtr<IHTTPLinkResourceCache> cache = SessionCache();
  if (!cache) return kFailure;
  cache->TrimIfOverLimit();
  return kSuccess;
}

}  // namespace vc_script
