// The host's links model: resources and links of a document, queries by
// scheme, names, persistence with the document; and the panel event service.
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "HostIDs.h"
#include "databases/DatabaseFile.h"
#include "IDataBase.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "IPanelEventService.h"
#include "ISession.h"
#include "IDThreading.h"
#include "InterfacePtr.h"

namespace {

URI MakeURI(const char* text) { return URI(WideString(text)); }

// The tests work on the model alone, with the link manager of a new document and without any
// server. UIDs are what they carry from call to call, since these stay the same when a document is
// saved and opened again, while interface pointers belong to one open database.
class LinksModelTest : public vctest::HostTest {
 protected:
  std::string PlugInsFolder() const override { return vctest::TestPlugInsFolder("good"); }
  void SetUp() override {
    HostTest::SetUp();
    StartSession();
    document_ = session().NewDocument();
    manager_ = InterfacePtr<ILinkManager>(document_, UseDefaultIID());
    ASSERT_TRUE(manager_);
  }
  void TearDown() override {
    manager_.reset();
    HostTest::TearDown();
  }
  // Saves the document, closes it and opens the file again.
  IDataBase* SaveAndReopen(const char* name) {
    const std::string path = (home().path() / name).string();
    std::string error;
    // EXPECT is used because a fatal ASSERT cannot return from a function with a result. A failed
    // opening therefore reaches the caller as null, and each caller asserts on it.
    EXPECT_EQ(session().SaveDocument(document_.GetDataBase(), path, error), kSuccess) << error;
    manager_.reset();
    // After this line document_ still refers to the closed database. Callers must go on with the
    // returned pointer and a manager of their own, and not use document_, manager_ or Resource any
    // more.
    session().CloseDocument(document_.GetDataBase());
    IDataBase* reopened = session().OpenDocument(path, error);
    EXPECT_NE(reopened, nullptr) << error;
    return reopened;
  }
  InterfacePtr<ILinkResource> Resource(UID uid) {
    return InterfacePtr<ILinkResource>(document_.GetDataBase(), uid, UseDefaultIID());
  }
  UIDRef document_;
  InterfacePtr<ILinkManager> manager_;
};

TEST_F(LinksModelTest, ResourcesAreSharedByURIAndLinksFindTheirResource) {
  UID photo = manager_->CreateResource(MakeURI("https://dam.example.test/v4/media/A1/photo.tif"));
  ASSERT_NE(photo, kInvalidUID);
  // The same URI gives back the existing resource, so all links to one file share its state and
  // stamp.
  EXPECT_EQ(manager_->CreateResource(MakeURI("https://dam.example.test/v4/media/A1/photo.tif")), photo);
  UID first = manager_->CreateLink(photo);
  // Links are not shared: a second link to the same resource gets a UID of its own, and both are
  // listed in the order they were made.
  UID second = manager_->CreateLink(photo);
  ASSERT_NE(first, kInvalidUID);
  EXPECT_EQ(manager_->GetResourceOfLink(second), photo);
  UIDList links(document_.GetDataBase());
  manager_->GetLinksOfResource(photo, links);
  EXPECT_EQ(links.UIDs(), (std::vector<UID>{first, second}));
  // A document this small has not handed out this UID.
  EXPECT_EQ(manager_->CreateLink(UID{9999}), kInvalidUID) << "no link to an unknown resource";
}

TEST_F(LinksModelTest, QueryBySchemeIgnoresCase) {
  UID web = manager_->CreateResource(MakeURI("http://www.example.test/a.png"));
  UID secure = manager_->CreateResource(MakeURI("HTTPS://www.example.test/b.png"));
  UID local = manager_->CreateResource(MakeURI("file:///tmp/c.png"));
  struct Case {
    std::vector<const char*> schemes;
    std::vector<UID> expected;
  };
  // A query without schemes matches everything, and several schemes match a resource that has one
  // of them. Results come in the order of creation.
  for (const Case& testCase : std::vector<Case>{{{}, {web, secure, local}},
                                                {{"http"}, {web}},
                                                {{"Http", "https"}, {web, secure}},
                                                {{"ftp"}, {}}}) {
    LinkResourceQuery query;
    // Each call adds a scheme and does not replace the one before: after "Http" and "https" both
    // web resources are found.
    for (const char* scheme : testCase.schemes) query.SetScheme(WideString(scheme));
    UIDList found(document_.GetDataBase());
    manager_->QueryResources(query, found);
    EXPECT_EQ(found.UIDs(), testCase.expected) << testCase.schemes.size() << " scheme(s)";
  }
}

TEST_F(LinksModelTest, NamesComeFromTheURI) {
  struct Case {
    const char* uri;
    const char* shortName;
    const char* shortNameForUI;
  };
  // The short name is the last part of the path; a slash at the end is ignored, and without a path
  // the host is used. Only the name for the user interface is decoded, so "%20" becomes a space
  // there, while "%ZZ" is not a valid escape and stays as it is.
  for (const Case& testCase : std::vector<Case>{
           {"https://h.test/media/My%20Photo.jpg", "My%20Photo.jpg", "My Photo.jpg"},
           {"https://h.test/media/folder/", "folder", "folder"},
           {"https://h.test", "h.test", "h.test"},
           {"https://h.test/a%ZZb", "a%ZZb", "a%ZZb"},
       }) {
    UID uid = manager_->CreateResource(MakeURI(testCase.uri));
    InterfacePtr<ILinkResource> resource = Resource(uid);
    EXPECT_EQ(resource->GetShortName(kFalse).GetSystemString(), testCase.shortName) << testCase.uri;
    EXPECT_EQ(resource->GetShortName(kTrue).GetSystemString(), testCase.shortNameForUI) << testCase.uri;
    EXPECT_EQ(resource->GetLongName(kFalse).GetSystemString(), testCase.uri);
  }
}

TEST_F(LinksModelTest, DeletingTheLastLinkDeletesItsResource) {
  UID resource = manager_->CreateResource(MakeURI("http://h.test/x.pdf"));
  UID first = manager_->CreateLink(resource);
  UID second = manager_->CreateLink(resource);
  ASSERT_EQ(manager_->DeleteLink(first), kSuccess);
  // One link is still using the resource, so it has to survive the first deletion.
  EXPECT_TRUE(manager_->IsResource(resource));
  ASSERT_EQ(manager_->DeleteLink(second), kSuccess);
  EXPECT_FALSE(manager_->IsResource(resource));
  // The object itself must be gone from the database, not just its entry in the manager.
  EXPECT_FALSE(document_.GetDataBase()->IsValidUID(resource));
  EXPECT_EQ(manager_->DeleteLink(second), kFailure);
}

TEST_F(LinksModelTest, ResourcesAndLinksAreSavedWithTheDocument) {
  UID uid = manager_->CreateResource(MakeURI("https://h.test/v4/media/B2/report.pdf"));
  // Made before the resource gets its stamp below, so the link starts with an empty one; later
  // changes to the resource do not reach the link by themselves.
  UID link = manager_->CreateLink(uid);
  {
    InterfacePtr<ILinkResource> resource = Resource(uid);
    resource->SetStamp(WideString("http korvex low 133 42 {\"Data\":{}}"));
    resource->SetState(ILinkResource::kOutOfDate);
    resource->SetModificationTime(IDTime::FromUnixSeconds(1700000000));
    resource->SetSize(42);
    InterfacePtr<ILink> found(document_.GetDataBase(), link, UseDefaultIID());
    EXPECT_TRUE(found->GetResourceStamp().IsEmpty()) << "made before the resource had a stamp";
    found->SetAutoUpdate(1);
    // This ends in 41 and the resource's stamp in 42, so a load that confused the two would be
    // noticed.
    found->SetResourceStamp(WideString("http korvex low 133 41"));
  }
  IDataBase* reopened = SaveAndReopen("links.vcdoc");
  ASSERT_NE(reopened, nullptr);
  InterfacePtr<ILinkManager> manager(reopened, reopened->GetRootUID(), UseDefaultIID());
  ASSERT_EQ(manager->GetResourceCount(), 1);
  ASSERT_EQ(manager->GetLinkCount(), 1);
  // The UID from before the save is used unchanged, which also tests that the file keeps UIDs.
  InterfacePtr<ILinkResource> resource(reopened, uid, UseDefaultIID());
  ASSERT_TRUE(resource);
  EXPECT_EQ(resource->GetURI(), MakeURI("https://h.test/v4/media/B2/report.pdf"));
  EXPECT_EQ(resource->GetStamp().GetSystemString(), "http korvex low 133 42 {\"Data\":{}}");
  EXPECT_EQ(resource->GetState(), ILinkResource::kOutOfDate);
  EXPECT_EQ(resource->GetModificationTime().ToUnixSeconds(), 1700000000);
  EXPECT_EQ(resource->GetSize(), 42u);
  InterfacePtr<ILink> found(reopened, link, UseDefaultIID());
  EXPECT_EQ(found->GetAutoUpdate(), 1);
  EXPECT_EQ(found->GetResource(), uid);
  EXPECT_EQ(found->GetResourceStamp().GetSystemString(), "http korvex low 133 41");
}

// Documents written before links kept their stamp (format version 1) still
// open: their links come back with an empty stamp and everything else intact.
TEST_F(LinksModelTest, LinksOfTheEarlierFormatOpenWithoutAStamp) {
  UID uid = manager_->CreateResource(MakeURI("https://h.test/v4/media/B2/report.pdf"));
  UID link = manager_->CreateLink(uid);
  {
    InterfacePtr<ILink> found(document_.GetDataBase(), link, UseDefaultIID());
    // A value other than the default is stored beside the stamp, to show that cutting the stamp
    // off leaves the rest readable.
    found->SetAutoUpdate(1);
  }
  const std::string path = (home().path() / "links.vcdoc").string();
  std::string error;
  ASSERT_EQ(session().SaveDocument(document_.GetDataBase(), path, error), kSuccess) << error;
  manager_.reset();
  session().CloseDocument(document_.GetDataBase());

  host::DatabaseImage image;
  ASSERT_TRUE(host::DecodeDatabaseImage(vctest::TempFolder::readFile(path), image, error)) << error;
  // The version and the bytes have to change together: the reader goes by the version to know
  // whether a link's slot ends with a stamp.
  image.version = 1;
  int linkSlots = 0;
  for (host::StoredObject& object : image.objects) {
    for (host::StoredSlot& slot : object.slots) {
      // Only the slots of links gained the stamp, so all others are written back untouched.
      if (slot.iid != IID_ILINK) continue;
      // The size is unsigned, so taking 4 from a shorter slot would wrap around to a huge length.
      ASSERT_GE(slot.bytes.size(), 4u);
      slot.bytes.resize(slot.bytes.size() - 4);  // the empty stamp: a count of 0 units
      ++linkSlots;
    }
  }
  // Without this count the test could pass on a file in which nothing had been cut.
  ASSERT_EQ(linkSlots, 1);
  // This replaces the file just saved, under the same name, so path now leads to the rewritten
  // image.
  home().folder().writeFile("links.vcdoc", host::EncodeDatabaseImage(image));

  IDataBase* reopened = session().OpenDocument(path, error);
  ASSERT_NE(reopened, nullptr) << error;
  InterfacePtr<ILink> found(reopened, link, UseDefaultIID());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->GetResource(), uid);
  EXPECT_EQ(found->GetAutoUpdate(), 1);
  EXPECT_TRUE(found->GetResourceStamp().IsEmpty());
}

// Resources, links and the root object take their UIDs from the same database, so a number does
// not tell its kind. Each lookup has to give null for an object of another kind.
TEST_F(LinksModelTest, LookupsByUIDAnswerOnlyForTheirOwnKind) {
  UID resource = manager_->CreateResource(MakeURI("http://h.test/x.pdf"));
  UID link = manager_->CreateLink(resource);
  InterfacePtr<ILinkResource> foundResource(manager_->QueryResourceByUID(resource));
  InterfacePtr<ILink> foundLink(manager_->QueryLinkByUID(link));
  ASSERT_TRUE(foundResource);
  ASSERT_TRUE(foundLink);
  EXPECT_EQ(foundLink->GetResource(), resource);
  EXPECT_FALSE(InterfacePtr<ILinkResource>(manager_->QueryResourceByUID(link))) << "a link is no resource";
  EXPECT_FALSE(InterfacePtr<ILink>(manager_->QueryLinkByUID(resource))) << "a resource is no link";
  EXPECT_FALSE(InterfacePtr<ILink>(manager_->QueryLinkByUID(document_.GetUID()))) << "the root object is neither";
}

// A placed file that links files of its own: its nested links belong to it,
// are saved with it and go with it.
TEST_F(LinksModelTest, NestedLinksBelongToTheirLinkAndAreSaved) {
  UID layout = manager_->CreateResource(MakeURI("https://h.test/v4/media/L1/brochure.indd"));
  UID photo = manager_->CreateResource(MakeURI("https://h.test/v4/media/P1/photo.tif"));
  UID placed = manager_->CreateLink(layout);
  UID first = manager_->CreateNestedLink(placed, photo);
  // Nested in first and not in placed, which gives a chain of two levels: placed, first, second.
  UID second = manager_->CreateNestedLink(first, photo);
  ASSERT_NE(second, kInvalidUID);
  EXPECT_EQ(manager_->CreateNestedLink(photo, photo), kInvalidUID) << "a resource cannot hold nested links";
  EXPECT_EQ(manager_->GetParentLink(first), placed);
  // A link at the top has no parent, and this is reported as kInvalidUID.
  EXPECT_EQ(manager_->GetParentLink(placed), kInvalidUID);

  IDataBase* reopened = SaveAndReopen("nested.vcdoc");
  ASSERT_NE(reopened, nullptr);
  InterfacePtr<ILinkManager> manager(reopened, reopened->GetRootUID(), UseDefaultIID());
  UIDList nested(reopened);
  manager->GetNestedLinks(placed, nested);
  // Only direct children are listed; second appears under first.
  EXPECT_EQ(nested.UIDs(), std::vector<UID>{first});
  EXPECT_EQ(manager->GetParentLink(second), first);

  // Deleting the top link has to work down the whole chain. With first and second gone, the photo
  // has lost its last link, and the layout has lost its only one, so both resources go too.
  ASSERT_EQ(manager->DeleteLink(placed), kSuccess);
  EXPECT_EQ(manager->GetLinkCount(), 0) << "the nested links go with the link holding them";
  EXPECT_EQ(manager->GetResourceCount(), 0);
  EXPECT_FALSE(reopened->IsValidUID(second));
}

// The panel's events, listener and result are static, so they outlast a test and its session. They
// are therefore reset here: old events before the session starts, and everything a test may have
// set when it ends.
class PanelEventsTest : public vctest::HostTest {
 protected:
  std::string PlugInsFolder() const override { return vctest::TestPlugInsFolder("good"); }
  void SetUp() override {
    HostTest::SetUp();
    vchost::KorvexPanel::ClearEvents();
    StartSession();
  }
  void TearDown() override {
    // A test's listener refers to local variables of that test, so it is dropped before the base
    // class tears down the session.
    vchost::KorvexPanel::SetListener(nullptr);
    // A refusal set by one test would otherwise make the dispatch in the next one fail.
    vchost::KorvexPanel::SetDispatchResult(kSuccess);
    vchost::KorvexPanel::ClearEvents();
    HostTest::TearDown();
  }
  // The service is an interface on the session, so StartSession must have run. A missing service
  // gives -1, so that it cannot pass for a successful dispatch.
  ErrorCode Dispatch(const char* type) {
    InterfacePtr<IPanelEventService> service(GetExecutionContextSession(), UseDefaultIID());
    if (!service) return -1;
    PanelEvent event;
    event.type = type;
    event.applicationID = "IDSN";
    return service->DispatchEvent(event);
  }
};

TEST_F(PanelEventsTest, EventsAreRecordedAndAnsweredOnTheMainThread) {
  std::vector<std::string> answered;
  bool onMainThread = false;
  vchost::KorvexPanel::SetListener([&](const PanelEvent& event) {
    answered.push_back(event.type);
    onMainThread = IDThreading::IsMainThread();
  });
  ASSERT_EQ(Dispatch("idKorvexSetTokens"), kSuccess);
  // Dispatching only records the event and returns; the listener runs when the main loop gets its
  // turn, so a caller cannot expect the answer on return.
  EXPECT_TRUE(answered.empty()) << "the panel answers later, from the main loop";
  session().RunUntilIdle();
  EXPECT_EQ(answered, std::vector<std::string>{"idKorvexSetTokens"});
  EXPECT_TRUE(onMainThread);
  ASSERT_EQ(vchost::KorvexPanel::Events().size(), 1u);
  // Dispatch fills in just the type and the application, so this scope does not come from the
  // test.
  EXPECT_EQ(vchost::KorvexPanel::Events()[0].scope, 1);
}

TEST_F(PanelEventsTest, ClosedPanelRefusesEvents) {
  vchost::KorvexPanel::SetDispatchResult(kFailure);
  EXPECT_EQ(Dispatch("idKorvexGetTokens"), kFailure);
  // A refused event is not recorded either, so the list holds only what the panel accepted.
  EXPECT_TRUE(vchost::KorvexPanel::Events().empty());
}

}  // namespace
