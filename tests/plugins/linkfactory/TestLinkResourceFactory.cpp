// Makes the handlers of "vctest" resources; they have no state updater.
#include "CPMUnknown.h"
#include "CreateObject.h"
#include "ILinkResourceFactory.h"
#include "ILinkResourceHandler.h"
#include "PlugIn.h"
#include "TestLinkFactoryIDs.h"

namespace {

class TestLinkResourceFactory : public CPMUnknown<ILinkResourceFactory> {
 public:
  explicit TestLinkResourceFactory(IPMUnknown* boss) : CPMUnknown<ILinkResourceFactory>(boss) {}

  // Replaces whatever the caller's list held.
  void GetSchemes(std::vector<WideString>& schemes) const override { schemes = {WideString("vctest")}; }
  // Makes a handler whatever the URI is; the scheme is checked later, by the handler's own Init.
  ILinkResourceHandler* CreateHandler(const UIDRef&, const URI&) override {
    return CreateObject2<ILinkResourceHandler>(kTestLinkHandlerBoss);
  }
  // Null for every resource, so code that uses this provider has to manage without an updater.
  ILinkResourceStateUpdater* CreateStateUpdater(const UIDRef&, const URI&) override { return nullptr; }
};

CREATE_PMINTERFACE(TestLinkResourceFactory, kTestLinkFactoryImpl);

}  // namespace
