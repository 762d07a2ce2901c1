// The host's link manager and link utilities with a provider that has a
// state updater (the test plug-in for the scheme "vctest", beside the
// product's http and https provider): which factory serves a resource, when
// its handler is initialised, and which check each resource gets.
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "IDataBase.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceHandler.h"
#include "ILinkResourceStateUpdater.h"
#include "ILinkUtils.h"
#include "InterfacePtr.h"
#include "LinkResourceFactories.h"
#include "UtilsBoss.h"

namespace {

// Every test gets a new document in a session that loads the product's plug-in and the fake
// provider. The fake updater leaves its trace in the resource itself: a check made now writes
// "checked now, flag N" into the stamp, with N the notify flag it was given, and a queued check
// adds one to the size. The tests therefore read stamp and size to learn which kind of check was
// chosen.
class LinkProvidersTest : public vctest::HostTest {
 protected:
  // The value is empty until SetUp has built the folder, so SetUp assigns it before it calls
  // StartSession.
  std::string PlugInsFolder() const override { return plugInsFolder_; }
  void SetUp() override {
    HostTest::SetUp();
    plugInsFolder_ = MakePlugInsFolder({vctest::ProductPlugIn("VarnelConnector.so"),
                                        vctest::TestPlugIn("link-provider-fake", "FakeLinkProviderPlugIn.so")});
    StartSession();
    document_ = session().NewDocument();
    ASSERT_TRUE(document_.IsValid());
    manager_ = InterfacePtr<ILinkManager>(document_, UseDefaultIID());
    utils_.reset(UtilsBoss::QueryUtils<ILinkUtils>());
    ASSERT_TRUE(manager_ && utils_);
  }
  // The interface pointers go before the document they belong to is closed. The validity check
  // covers a SetUp that failed early and a test that has closed its document itself and emptied
  // document_.
  void TearDown() override {
    manager_.reset();
    utils_.reset();
    if (document_.IsValid()) session().CloseDocument(document_.GetDataBase());
    HostTest::TearDown();
  }

  IDataBase* document() const { return document_.GetDataBase(); }
  // The stamp is written straight into the resource, so no check is involved; without the argument
  // the resource has an empty stamp, which the utilities treat as not yet checked. Resources are
  // shared by URI, so a second call with the same URI would overwrite the stamp of the first, and
  // tests use a different URI for each resource.
  UIDRef Resource(const std::string& uri, const std::string& stamp = "") {
    const UID uid = manager_->CreateResource(URI(WideString(uri)));
    InterfacePtr<ILinkResource> object(document(), uid, UseDefaultIID());
    if (object) object->SetStamp(WideString(stamp));
    return UIDRef(document(), uid);
  }
  InterfacePtr<ILinkResource> ResourceOf(const UIDRef& resource) {
    return InterfacePtr<ILinkResource>(resource, UseDefaultIID());
  }
  WideString LongName(const UIDRef& resource) {
    InterfacePtr<ILinkResourceHandler> handler(manager_->QueryResourceHandler(resource.GetUID()));
    return handler ? handler->GetLongResourceName(resource, ResourceOf(resource)->GetURI(), kFalse) : WideString();
  }

  std::string plugInsFolder_;
  UIDRef document_;
  InterfacePtr<ILinkManager> manager_;
  InterfacePtr<ILinkUtils> utils_;
};

TEST_F(LinkProvidersTest, EachSchemeIsServedByTheFactoryThatListsIt) {
  // In plug-in load order (by file name): the fake provider first.
  const std::vector<WideString> schemes = LinkResourceFactories::GetSchemes();
  EXPECT_EQ(schemes, (std::vector<WideString>{WideString("vctest"), WideString("http"), WideString("https")}));
  // The scheme is in capitals to show that the factory is found regardless of case, while the URI
  // keeps its own spelling in the name.
  const UIDRef fake = Resource("VCTEST://host/a");
  EXPECT_EQ(LongName(fake), WideString("init 1: VCTEST://host/a")) << "initialised before it is handed out";
  EXPECT_EQ(LongName(fake), WideString("init 1: VCTEST://host/a")) << "and only once";
  EXPECT_TRUE(InterfacePtr<ILinkResourceStateUpdater>(manager_->QueryResourceStateUpdater(fake.GetUID())));

  // A name without the "init" prefix cannot come from the fake handler, which tells the two
  // providers apart.
  const UIDRef web = Resource("http://127.0.0.1:9/b.jpg");
  EXPECT_EQ(LongName(web), WideString("http://127.0.0.1:9/b.jpg")) << "the product's handler";
  EXPECT_TRUE(InterfacePtr<ILinkResourceStateUpdater>(manager_->QueryResourceStateUpdater(web.GetUID())));

  // No listed factory has this scheme; the resource is created all the same and the handler query
  // gives null.
  const UIDRef none = Resource("mailto:someone@example.org");
  ASSERT_TRUE(manager_->IsResource(none.GetUID())) << "a resource without provider is still a resource";
  EXPECT_FALSE(InterfacePtr<ILinkResourceHandler>(manager_->QueryResourceHandler(none.GetUID())));
}

TEST_F(LinkProvidersTest, AChangedURIOrAForgottenResourceGetsANewHandler) {
  const UIDRef resource = Resource("vctest://host/first");
  ASSERT_EQ(LongName(resource), WideString("init 1: vctest://host/first"));
  // LongName passes the URI the resource has now. The count must read 1 again, because a second
  // initialisation of the old handler would raise it to 2.
  ResourceOf(resource)->SetURI(URI(WideString("vctest://host/second")));
  EXPECT_EQ(LongName(resource), WideString("init 1: vctest://host/second"));
  // Forgetting drops the providers held for the resource, not the resource: its URI is still the
  // second one when the next query asks for a handler.
  manager_->ForgetResourceProviders(resource.GetUID());
  EXPECT_EQ(LongName(resource), WideString("init 1: vctest://host/second"));
}

// One call gets three resources that need different treatment: no stamp, a stamp, and no updater.
// The call as a whole still succeeds, since a missing updater is not an error.
TEST_F(LinkProvidersTest, AResourceWithoutAStampIsCheckedNowAndTheOthersAreQueued) {
  const UIDRef fresh = Resource("vctest://host/fresh");
  const UIDRef known = Resource("vctest://host/known", "stamp 1");
  const UIDRef unserved = Resource("mailto:c@example.org");
  UIDList all(document());
  for (const UIDRef& resource : {fresh, known, unserved}) all.Append(resource.GetUID());

  ASSERT_EQ(utils_->UpdateResourceStates(all, kFalse), kSuccess);
  EXPECT_EQ(ResourceOf(fresh)->GetStamp(), WideString("checked now, flag 0"));
  // A check made now is not counted as a queued one, so the size stays 0 here.
  EXPECT_EQ(ResourceOf(fresh)->GetSize(), 0u);
  EXPECT_EQ(ResourceOf(known)->GetStamp(), WideString("stamp 1"));
  EXPECT_EQ(ResourceOf(known)->GetSize(), 1u) << "one queued check";
  EXPECT_TRUE(ResourceOf(unserved)->GetStamp().IsEmpty()) << "no updater: nothing changes";

  // Now that it has a stamp, the fresh one is queued too.
  ASSERT_EQ(utils_->UpdateResourceStates(UIDList(fresh), kTrue), kSuccess);
  // The first call left "checked now, flag 0" as the stamp, so this call finds a stamp and queues:
  // the size goes from 0 to 1.
  EXPECT_EQ(ResourceOf(fresh)->GetSize(), 1u);
  // A resource with an empty stamp is needed to see the flag again, because only the immediate
  // check writes it; kTrue arrives as "flag 1".
  const UIDRef another = Resource("vctest://host/another");
  ASSERT_EQ(utils_->UpdateResourceStates(UIDList(another), kTrue), kSuccess);
  EXPECT_EQ(ResourceOf(another)->GetStamp(), WideString("checked now, flag 1"));
}

TEST_F(LinkProvidersTest, ACallerThatNeedsTheStateNowHasEveryResourceCheckedAtOnce) {
  const UIDRef fresh = Resource("vctest://host/now-fresh");
  const UIDRef known = Resource("vctest://host/now-known", "stamp 1");
  const UIDRef unserved = Resource("mailto:d@example.org", "kept");
  // The second row is the difference from UpdateResourceStates: "stamp 1" would have meant a
  // queued check there, but here it is replaced at once. The third row starts with a stamp so that
  // an unwanted write would show.
  const struct {
    const char* name;
    UIDRef resource;
    bool16 notifyObservers;
    const char* stamp;
  } cases[] = {
      {"without a stamp", fresh, kTrue, "checked now, flag 1"},
      {"with a stamp", known, kFalse, "checked now, flag 0"},
      {"no updater", unserved, kTrue, "kept"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    ASSERT_EQ(utils_->UpdateResourceStatesNow(UIDList(test.resource), test.notifyObservers), kSuccess);
    EXPECT_EQ(ResourceOf(test.resource)->GetStamp(), WideString(test.stamp));
    EXPECT_EQ(ResourceOf(test.resource)->GetSize(), 0u) << "nothing queued";
  }
  UIDList notAResource(document());
  // The root object has a valid UID but is not a resource, and that fails the call, unlike a
  // resource that merely has no updater.
  notAResource.Append(document()->GetRootUID());
  EXPECT_EQ(utils_->UpdateResourceStatesNow(notAResource, kTrue), kFailure);
}

TEST_F(LinkProvidersTest, TheStatusAsksTheHandlerWhetherStampsAreEquivalent) {
  const UIDRef resource = Resource("vctest://host/s", "Stamp A");
  // The link copies the stamp "Stamp A" as it is created, so the resource's stamp may only be
  // changed after this line if the two are to differ.
  const UIDRef link(document(), manager_->CreateLink(resource.GetUID()));
  ResourceOf(resource)->SetStamp(WideString("STAMP a"));
  EXPECT_EQ(utils_->GetLinkStatus(link), ILinkUtils::kLinkNormal) << "equivalent for this handler";
  ResourceOf(resource)->SetStamp(WideString("Stamp B"));
  EXPECT_EQ(utils_->GetLinkStatus(link), ILinkUtils::kLinkOutOfDate);

  const UIDRef none = Resource("mailto:a@example.org", "x");
  const UIDRef plain(document(), manager_->CreateLink(none.GetUID()));
  ResourceOf(none)->SetStamp(WideString("X"));
  EXPECT_EQ(utils_->GetLinkStatus(plain), ILinkUtils::kLinkNoHandler) << "nothing reads its content";
  // The link holds "x" and the resource is back at "x", yet without a handler the stamps do not
  // decide the status.
  ResourceOf(none)->SetStamp(WideString("x"));
  EXPECT_EQ(utils_->GetLinkStatus(plain), ILinkUtils::kLinkNoHandler) << "never normal, even with equal stamps";
}

TEST_F(LinkProvidersTest, AnUpdateWhoseContentIsUnreachableIsNotMade) {
  const UIDRef resource = Resource("vctest://host/unreachable", "s1");
  const UIDRef link(document(), manager_->CreateLink(resource.GetUID()));
  // The link keeps "s1" while the resource moves to "s2", so an update is due and its failure
  // cannot be mistaken for having nothing to do.
  ResourceOf(resource)->SetStamp(WideString("s2"));
  UIDRef updated;
  EXPECT_EQ(utils_->UpdateLink(link, kFalse, updated), ILinkUtils::kLinkNotUpdatedError);
  InterfacePtr<ILink> object(link, UseDefaultIID());
  EXPECT_EQ(object->GetResourceStamp(), WideString("s1"));
}

}  // namespace

namespace {

using namespace std::chrono_literals;

// The host's idle state checks, as a watch switches them on: a run of the
// loop with a deadline asks each resource's updater at once and then about
// once a second, and waits for its deadline when idle; a run to the end of
// the pending work asks nothing; switched off, or with the document closed,
// nothing more is asked. The fake updater counts requests in the size.
TEST_F(LinkProvidersTest, IdleStateChecksAskEveryResourceAboutOnceASecondWhileOn) {
  using Clock = std::chrono::steady_clock;
  const UIDRef first = Resource("vctest://host/a", "stamp a");
  const UIDRef second = Resource("vctest://host/b", "stamp b");
  const UIDRef unwatched = Resource("vctest://host/c", "stamp c");
  const auto requests = [this](const UIDRef& resource) { return ResourceOf(resource)->GetSize(); };
  // The expectations use differences from these starting counts, so they do not depend on the size
  // a resource begins with.
  const uint64 firstBefore = requests(first);
  const uint64 secondBefore = requests(second);
  const uint64 unwatchedBefore = requests(unwatched);
  std::vector<bool> rounds;
  // The callback holds a reference to rounds, so the checks it belongs to must be switched off
  // before that vector goes out of scope.
  session().StartIdleStateChecks(document(), {first.GetUID(), second.GetUID()},
                                 [&rounds](bool asked) { rounds.push_back(asked); });
  session().RunUntilIdle();
  EXPECT_EQ(requests(first), firstBefore) << "a run to the end of the pending work asks nothing";

  Clock::time_point start = Clock::now();
  // Rounds at about 0, 1 and 2 seconds fit into 2.5 seconds, which gives 3; the lower bound of 2
  // leaves room for a slow machine.
  EXPECT_TRUE(session().RunUntilIdleOrDeadline(start + 2500ms));
  EXPECT_GE(Clock::now(), start + 2500ms) << "an idle run waits for its deadline while the checks are on";
  const uint64 asked = requests(first) - firstBefore;
  EXPECT_GE(asked, 2u) << "at once and after a second";
  EXPECT_LE(asked, 3u) << "not more than once a second";
  EXPECT_EQ(requests(second) - secondBefore, asked) << "every resource in each round";
  EXPECT_EQ(requests(unwatched), unwatchedBefore) << "only the resources switched on";
  std::vector<bool> expectedRounds;
  // Each round reports false and then true, so 2 rounds must give false, true, false, true.
  for (uint64 round = 0; round < asked; ++round) expectedRounds.insert(expectedRounds.end(), {false, true});
  EXPECT_EQ(rounds, expectedRounds) << "told before and after each round";

  session().StopIdleStateChecks();
  start = Clock::now();
  // The deadline lies well beyond the one second allowed below, so a run that still waited for it
  // would be noticed.
  EXPECT_TRUE(session().RunUntilIdleOrDeadline(start + 1500ms));
  EXPECT_LT(Clock::now(), start + 1s) << "switched off, an idle run returns at once";
  EXPECT_EQ(requests(first) - firstBefore, asked);

  session().StartIdleStateChecks(document(), {first.GetUID()});
  // Ten milliseconds are too short for a second round, so the count can rise by exactly one.
  EXPECT_TRUE(session().RunUntilIdleOrDeadline(Clock::now() + 10ms));
  EXPECT_EQ(requests(first) - firstBefore, asked + 1) << "switched on again: asked at once";
  // The manager belongs to the document and has to be released before the close.
  // StopIdleStateChecks is deliberately not called, as the close alone must end the checks.
  manager_.reset();
  session().CloseDocument(document());
  // An empty reference keeps TearDown from closing the document a second time.
  document_ = UIDRef();
  start = Clock::now();
  EXPECT_TRUE(session().RunUntilIdleOrDeadline(start + 1500ms));
  EXPECT_LT(Clock::now(), start + 1s) << "closing the document switched the checks off";
}

}  // namespace
