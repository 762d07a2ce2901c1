// Serves the scheme "vctest" with the fake handler and state updater.
#include "CPMUnknown.h"
#include "CreateObject.h"
#include "FakeLinkProviderIDs.h"
#include "ILinkResourceFactory.h"
#include "ILinkResourceHandler.h"
#include "ILinkResourceStateUpdater.h"
#include "PlugIn.h"

namespace {

class FakeLinkFactory : public CPMUnknown<ILinkResourceFactory> {
 public:
  explicit FakeLinkFactory(IPMUnknown* boss) : CPMUnknown<ILinkResourceFactory>(boss) {}
  void GetSchemes(std::vector<WideString>& schemes) const override { schemes = {WideString("vctest")}; }
  // Handler and updater come from the same boss class but from separate creations, so they are two
  // objects and share no state. A new handler therefore starts its count of initialisations at
  // zero.
  ILinkResourceHandler* CreateHandler(const UIDRef&, const URI&) override {
    return CreateObject2<ILinkResourceHandler>(kFakeLinkResourceBoss);
  }
  // Unlike the provider in linkfactory, this one does supply an updater for its scheme.
  ILinkResourceStateUpdater* CreateStateUpdater(const UIDRef&, const URI&) override {
    return CreateObject2<ILinkResourceStateUpdater>(kFakeLinkResourceBoss);
  }
};

CREATE_PMINTERFACE(FakeLinkFactory, kFakeLinkFactoryImpl);

}  // namespace
