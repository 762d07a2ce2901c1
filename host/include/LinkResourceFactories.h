// Which ILinkResourceFactory serves a URI scheme: the factories on the bosses
// that provide the link-resource service, in plug-in load order.
#pragma once

#include <vector>

#include "ILinkResourceFactory.h"
#include "URI.h"
#include "WideString.h"

// Main thread (the session's service registry is read). Outside a session
// there are no factories.
class VCHOST_API LinkResourceFactories {
 public:
  // The first factory that lists `scheme` (compared without case), counted,
  // or null when no plug-in serves it.
  static ILinkResourceFactory* QueryFactory(const WideString& scheme);
  // The factory for `uri`'s scheme, or null.
  static ILinkResourceFactory* QueryFactory(const URI& uri);
  // Every scheme some factory serves, lower case, without repeats.
  static std::vector<WideString> GetSchemes();
};
