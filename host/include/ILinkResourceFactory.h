// Makes the handlers and state updaters of link resources for the URI
// schemes it serves. Announced to the host by a link-resource service
// provider (CLinkResourceService) on the same boss.
#pragma once

#include <vector>

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "UIDRef.h"
#include "URI.h"
#include "WideString.h"

class ILinkResourceHandler;
class ILinkResourceStateUpdater;

// Stateless; any thread.
class VCHOST_API ILinkResourceFactory : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ILINKRESOURCEFACTORY;

  // Replaces the contents of `schemes` with the schemes served, lower case.
  virtual void GetSchemes(std::vector<WideString>& schemes) const = 0;
  // A new, uninitialised handler (counted; the caller owns it), or null.
  virtual ILinkResourceHandler* CreateHandler(const UIDRef& resource, const URI& uri) = 0;
  // A new state updater (counted; the caller owns it), or null when the
  // factory's resources have no state checking.
  virtual ILinkResourceStateUpdater* CreateStateUpdater(const UIDRef& resource, const URI& uri) = 0;
};
