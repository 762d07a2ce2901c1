/*
 * Runs the connector plug-in in a host session next to a fake Korvex facade, so that tests of link
 * information work without the real service. SetUp has to succeed first, because the helpers work
 * on the document it opens. A resource is created with its URI and stamp, its information is
 * looked up, and only then is it read, since reading draws on what was set before. The link
 * preference is changed through a command, the account URL through the facade.
 */
#include "KorvexInfoHostTest.h"

#include "CmdUtils.h"
#include "IHTTPLinkPrefs.h"
#include "IKorvexFacade.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "URI.h"
#include "UtilsBoss.h"
#include "VarnelConnectorID.h"

void KorvexInfoHostTest::SetUp() {
  HostTest::SetUp();
  plugInsFolder_ = MakePlugInsFolder({vctest::ProductPlugIn("VarnelConnector.so"),
                                      vctest::TestPlugIn("korvex-facade-fake", "FakeKorvexFacadePlugIn.so")});
  StartSession();
  document_ = session().NewDocument();
  ASSERT_TRUE(document_.IsValid());
  // The product's facade is withheld, so the fake is the only IKorvexFacade
  // on the utilities boss whatever the load order. Make sure, so that no
  // test sends real requests.
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  ASSERT_TRUE(facade);
  // The fake answers with the filetype named in the URL. The address is on the local machine, so
  // even another facade would not send this probe out.
  ASSERT_EQ(facade->QueryFileType("http://127.0.0.1:9/?filetype=probe").GetUTF8String(), "probe")
      << "the fake Korvex facade is not the one answering";
}

std::vector<vchost::WithheldInterface> KorvexInfoHostTest::Withheld() const {
  return {{"VarnelConnector", kUtilsBoss, IID_IKORVEXFACADE}};
}

UIDRef KorvexInfoHostTest::CreateResource(const std::string& uri, const std::string& stamp) {
  InterfacePtr<ILinkManager> manager(document_, UseDefaultIID());
  if (!manager) {
    // The failure is recorded without ending the test, because ASSERT cannot be used in a function
    // that returns a value. The caller gets an empty UIDRef.
    ADD_FAILURE() << "the document has no link manager";
    return UIDRef();
  }
  UID uid = manager->CreateResource(URI(WideString(uri)));
  InterfacePtr<ILinkResource> resource(document(), uid, UseDefaultIID());
  if (!resource) {
    ADD_FAILURE() << "no resource for " << uri;
    return UIDRef();
  }
  resource->SetStamp(WideString(stamp));
  return UIDRef(document(), uid);
}

UIDRef KorvexInfoHostTest::CreateLink(UID resource) {
  InterfacePtr<ILinkManager> manager(document_, UseDefaultIID());
  if (!manager) return UIDRef();
  return UIDRef(document(), manager->CreateLink(resource));
}

InterfacePtr<ILinkResourceInfo> KorvexInfoHostTest::InfoOf(const UIDRef& resource) {
  InterfacePtr<ILinkResourceInfo> info(resource, UseDefaultIID());
  EXPECT_TRUE(info) << "the link resource has no ILinkResourceInfo";
  return info;
}

InterfacePtr<ILinkResourceInfo> KorvexInfoHostTest::ReadResource(const std::string& uri, const std::string& stamp) {
  InterfacePtr<ILinkResourceInfo> info = InfoOf(CreateResource(uri, stamp));
  // InfoOf has already recorded the failure when there is no information. The null pointer is
  // handed on, so callers have to check it.
  if (info) info->ReadFromResource();
  return info;
}

void KorvexInfoHostTest::SetLinkPreference(int32 resolution) {
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kHTTPLinkPrefsCmdBoss));
  ASSERT_TRUE(command);
  InterfacePtr<IHTTPLinkPrefs> value(command, UseDefaultIID());
  ASSERT_TRUE(value);
  // This sets the value on the command only; the preference changes when the command is processed.
  value->SetLinkResolution(resolution);
  ASSERT_EQ(CmdUtils::ProcessCommand(command), kSuccess);
}

void KorvexInfoHostTest::SetAccountURL(const std::string& url) {
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  ASSERT_TRUE(facade);
  ASSERT_EQ(facade->SetAccountURL(WideString(url)), kSuccess);
}
