// The host's link-resource state-update command: each of its five actions
// writes what it carries and nothing else; it is no step of the undo
// history; its data decides whether the resource's observers hear of it.
#include <gtest/gtest.h>

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "HostFixture.h"
#include "IDataBase.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceStateUpdateCmdData.h"
#include "IObserver.h"
#include "ISubject.h"
#include "InterfacePtr.h"

namespace {

// Everything the five actions can write, read as one value. Comparing the whole of it shows a
// field that changed although the action did not carry it, which a check of the written field
// alone would miss.
struct ResourceValues {
  WideString uri;
  ILinkResource::ResourceState state;
  WideString stamp;
  uint64 time;
  uint64 size;
  friend bool operator==(const ResourceValues&, const ResourceValues&) = default;
};

// Lives on the test's stack, so the reference counting does nothing and no Release may delete it.
// It has to be detached before the test's scope ends, or the subject would keep a dangling
// pointer.
class CountingObserver : public IObserver {
 public:
  IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
  void AddRef() const override {}
  void Release() const override {}
  void Update(ClassID theChange, ISubject*, PMIID protocol, void*) override {
    // Both the command's class and the protocol must fit; a notification about anything else
    // leaves the count alone.
    if (theChange == kLinkResourceStateUpdateCmdBoss && protocol == IID_ILINKRESOURCE) ++updates;
  }
  int updates = 0;
};

class StateUpdateCmdTest : public vctest::HostTest {
 protected:
  std::string PlugInsFolder() const override { return vctest::TestPlugInsFolder("good"); }
  void SetUp() override {
    HostTest::SetUp();
    StartSession();
    document_ = session().NewDocument();
    resource_ = NewResource("https://www.example.test/a.png");
  }

  // A resource with stamp "http web 1 1", time 1 and size 1, in a document
  // just saved (so not modified).
  UIDRef NewResource(const char* uri) {
    // A missing manager gives kInvalidUID, which the expectation below reports instead of a crash
    // here.
    InterfacePtr<ILinkManager> manager(document_, UseDefaultIID());
    const UIDRef made(document_.GetDataBase(), manager ? manager->CreateResource(URI(WideString(uri))) : kInvalidUID);
    InterfacePtr<ILinkResource> resource(made, UseDefaultIID());
    EXPECT_TRUE(resource);
    if (!resource) return made;
    resource->SetStamp(WideString("http web 1 1"));
    resource->SetModificationTime(IDTime(1));
    resource->SetSize(1);
    std::string error;
    // The save comes after the three setters because they change the document: whatever marks it
    // modified later is then the command's doing.
    EXPECT_EQ(session().SaveDocument(document_.GetDataBase(), (home().path() / "state.vcdb").string(), error), kSuccess)
        << error;
    return made;
  }

  // Reads the resource without a null check, so resource_ must name an existing resource whenever
  // this is called.
  ResourceValues Values() {
    InterfacePtr<ILinkResource> resource(resource_, UseDefaultIID());
    return {WideString(resource->GetURI().GetURI()), resource->GetState(), resource->GetStamp(),
            resource->GetModificationTime().GetTime(), resource->GetSize()};
  }

  // Runs one command on resource_ and returns its result. The fill function is called after the
  // resource is set and may choose several actions or none, which is how the tests reach the
  // replaced and the missing action.
  ErrorCode Process(const std::function<void(ILinkResourceStateUpdateCmdData&)>& fill,
                    bool16 notifyObservers = kFalse) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kLinkResourceStateUpdateCmdBoss));
    InterfacePtr<ILinkResourceStateUpdateCmdData> data(command.get(), UseDefaultIID());
    if (!data) return kFailure;
    data->SetResource(resource_, notifyObservers);
    fill(*data);
    const ErrorCode result = CmdUtils::ProcessCommand(command.get());
    // The result is already kept, so the global error code can be cleared; a failure that one test
    // expects would otherwise still be set for the commands that follow.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return result;
  }

  UIDRef document_;
  UIDRef resource_;
};

TEST_F(StateUpdateCmdTest, EachActionWritesWhatItCarries) {
  const URI moved(WideString("https://www.example.test/b.png"));
  const WideString stamp("http web 2 2");
  using Data = ILinkResourceStateUpdateCmdData;
  struct Case {
    const char* what;
    std::function<void(Data&)> fill;
    ResourceValues expected;
  };
  const WideString original;  // empty: the case's own resource URI, unchanged
  const WideString oldStamp("http web 1 1");
  int index = 0;
  // Each row starts from a resource with stamp \"http web 1 1\", time 1 and size 1, so every 2 in
  // an expectation was written by the command and every 1 was left alone.
  for (const Case& testCase : std::vector<Case>{
           {"1: the URI only", [&](Data& data) { data.SetURIAction(moved); },
            {WideString(moved.GetURI()), ILinkResource::kAvailable, oldStamp, 1, 1}},
           {"2: state with stamp, time and size",
            [&](Data& data) { data.SetStateAction(ILinkResource::kMissing, stamp, IDTime(2), 2); },
            {original, ILinkResource::kMissing, stamp, 2, 2}},
           {"3: stamp with time and size", [&](Data& data) { data.SetStampAction(stamp, IDTime(2), 2); },
            {original, ILinkResource::kAvailable, stamp, 2, 2}},
           {"4: the time", [&](Data& data) { data.SetModificationTimeAction(IDTime(2)); },
            {original, ILinkResource::kAvailable, oldStamp, 2, 1}},
           {"5: the size", [&](Data& data) { data.SetSizeAction(2); },
            {original, ILinkResource::kAvailable, oldStamp, 1, 2}},
           {"a later action replaces an earlier one",
            [&](Data& data) {
              // The state action's missing state, new stamp and time 2 must all be gone: the
              // expectation keeps the available state, the old stamp and time 1, and takes just
              // the size 2.
              data.SetStateAction(ILinkResource::kMissing, stamp, IDTime(2), 2);
              data.SetSizeAction(2);
            },
            {original, ILinkResource::kAvailable, oldStamp, 1, 2}},
       }) {
    // A new resource with its own URI, case1.png for the first row, keeps what one row wrote out
    // of the next; making it also saves the document again.
    const std::string uri = "https://www.example.test/case" + std::to_string(++index) + ".png";
    resource_ = NewResource(uri.c_str());
    ASSERT_FALSE(document_.GetDataBase()->IsModified());
    EXPECT_EQ(Process(testCase.fill), kSuccess) << testCase.what;
    ResourceValues expected = testCase.expected;
    // Rows that leave the URI alone carry an empty one, filled in here because the URI is not
    // known until the loop has numbered the row.
    if (expected.uri.IsEmpty()) expected.uri = WideString(uri.c_str());
    EXPECT_EQ(Values(), expected) << testCase.what;
    // The two checks belong together: the change adds no undo step, yet the document counts as
    // modified and so as needing a save.
    EXPECT_EQ(CmdUtils::UndoStepCount(document_.GetDataBase()), 0) << testCase.what << ": no undo step";
    EXPECT_TRUE(document_.GetDataBase()->IsModified()) << testCase.what;
  }
}

TEST_F(StateUpdateCmdTest, FailsWithoutAnActionOrAResource) {
  const ResourceValues before = Values();
  EXPECT_NE(Process([](ILinkResourceStateUpdateCmdData&) {}), kSuccess);
  EXPECT_EQ(Values(), before);
  const UIDRef existing = resource_;
  // Stands for a resource that does not exist in this small document; the data is complete
  // otherwise, so the failure comes from the resource alone.
  resource_ = UIDRef(document_.GetDataBase(), UID{9999});
  EXPECT_NE(Process([](ILinkResourceStateUpdateCmdData& data) { data.SetSizeAction(5); }), kSuccess);
  resource_ = existing;
}

TEST_F(StateUpdateCmdTest, TheFlagDecidesWhetherObserversHear) {
  CountingObserver observer;
  // The subject is the resource itself, so the observer hears of this resource and not of the
  // document.
  InterfacePtr<ISubject> subject(resource_, UseDefaultIID());
  ASSERT_TRUE(subject);
  subject->AttachObserver(&observer, IID_ILINKRESOURCE);
  EXPECT_EQ(Process([](ILinkResourceStateUpdateCmdData& data) { data.SetSizeAction(5); }, kFalse), kSuccess);
  EXPECT_EQ(observer.updates, 0);
  // The size differs from the first call's 5, so both commands make a real change and the flag is
  // what sets them apart.
  EXPECT_EQ(Process([](ILinkResourceStateUpdateCmdData& data) { data.SetSizeAction(6); }, kTrue), kSuccess);
  EXPECT_EQ(observer.updates, 1);
  subject->DetachObserver(&observer, IID_ILINKRESOURCE);
}

}  // namespace
