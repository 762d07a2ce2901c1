// The factory of the http and https link resources' handlers and state updaters.
#include "CPMUnknown.h"
#include "CreateObject.h"
#include "ILinkResourceFactory.h"
#include "ILinkResourceHandler.h"
#include "ILinkResourceStateUpdater.h"
#include "PlugIn.h"
#include "VarnelConnectorID.h"

namespace {

// GetSchemes hands these out in lower case; the handler lowers a URI's scheme before comparing, so
// "HTTPS" matches too.
const WideString kHTTPScheme("http");
const WideString kHTTPSScheme("https");

}  // namespace

// Stateless; any thread.
class HTTPLinkResourceFactory : public CPMUnknown<ILinkResourceFactory> {
 public:
  explicit HTTPLinkResourceFactory(IPMUnknown* boss) : CPMUnknown<ILinkResourceFactory>(boss) {}

  void GetSchemes(std::vector<WideString>& schemes) const override {
    // The list is replaced, not extended: entries the caller left in it are dropped.
    schemes.clear();
    schemes.push_back(kHTTPScheme);
    schemes.push_back(kHTTPSScheme);
  }

  // The resource and URI are ignored here; the handler learns them in its Init. The caller owns
  // the returned reference.
  ILinkResourceHandler* CreateHandler(const UIDRef&, const URI&) override {
    return CreateObject2<ILinkResourceHandler>(kHTTPLinkResourceBoss);
  }

  // Same boss as the handler, asked for its state updater interface.
  ILinkResourceStateUpdater* CreateStateUpdater(const UIDRef&, const URI&) override {
    return CreateObject2<ILinkResourceStateUpdater>(kHTTPLinkResourceBoss);
  }
};

CREATE_PMINTERFACE(HTTPLinkResourceFactory, kHTTPLinkResourceFactoryImpl);
