// The object model through the real loader and the test plug-in: queries
// count, releases balance, and the leak report names what was not released.
#include <gtest/gtest.h>

#include "CreateObject.h"
#include "HostIDs.h"
#include "HostFixture.h"
#include "ITestValue.h"
#include "InterfacePtr.h"

namespace {

// Creates objects of the plug-in's test boss in a running session and watches the session's list
// of live bosses to see when each one goes. Every test starts from a count taken right after the
// session starts and compares against the growth since then. References are taken by raw pointer
// or by InterfacePtr, and the last test leaves one open across the end of the session.
class ObjectModelTest : public vctest::HostTest {
 protected:
  std::string PlugInsFolder() const override { return vctest::TestPlugInsFolder("good"); }
  void SetUp() override {
    HostTest::SetUp();
    StartSession();
    // Taken after the session starts, so bosses that startup itself leaves alive do not count
    // against a test.
    baseline_ = session().LiveBosses().size();
  }
  std::size_t LiveBeyondBaseline() { return session().LiveBosses().size() - baseline_; }
  std::size_t baseline_ = 0;
};

TEST_F(ObjectModelTest, QueriesCountTheBossAndReleasesFreeIt) {
  ITestValue* value = CreateObject2<ITestValue>(kTestValueBoss);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(LiveBeyondBaseline(), 1u);
  IPMUnknown* again = value->QueryInterface(IID_ITESTVALUE);
  ASSERT_EQ(again, value) << "one implementation per interface on a boss";
  // There are two references by now, one from creation and one from the query, and each needs its
  // own release.
  again->Release();
  value->Release();
  EXPECT_EQ(LiveBeyondBaseline(), 0u);
}

TEST_F(ObjectModelTest, MissingInterfaceGivesNullAndNoReference) {
  InterfacePtr<ITestValue> value(CreateObject2<ITestValue>(kTestValueBoss));
  ASSERT_TRUE(value);
  EXPECT_EQ(value->QueryInterface(IID_ICOMMAND), nullptr);
  EXPECT_EQ(CreateObject(kTestValueBoss, IID_ICOMMAND), nullptr) << "a boss without the interface is not kept alive";
  EXPECT_EQ(CreateObject(ClassID{0x7E00FF}, IID_ITESTVALUE), nullptr) << "unknown boss";
  // The holder would otherwise keep its boss alive until the end of the test, and the count below
  // would be 1.
  value.reset();
  EXPECT_EQ(LiveBeyondBaseline(), 0u);
}

TEST_F(ObjectModelTest, InterfacePtrCopiesAndMovesStayBalanced) {
  {
    InterfacePtr<ITestValue> first(CreateObject2<ITestValue>(kTestValueBoss));
    InterfacePtr<ITestValue> copy = first;
    InterfacePtr<ITestValue> moved = std::move(first);
    InterfacePtr<ITestValue> queried(copy.get(), UseDefaultIID());
    EXPECT_FALSE(first);
    EXPECT_EQ(copy.get(), moved.get());
    EXPECT_EQ(queried.get(), moved.get());
    // Three holders (copy, moved and queried) share one boss, so the list grows by one and not by
    // three.
    EXPECT_EQ(LiveBeyondBaseline(), 1u);
  }
  EXPECT_EQ(LiveBeyondBaseline(), 0u);
}

TEST_F(ObjectModelTest, LeakReportNamesTheBossStillReferenced) {
  ITestValue* leaked = CreateObject2<ITestValue>(kTestValueBoss);
  ASSERT_NE(leaked, nullptr);
  // One reference is still open when the session ends, hence a single report entry that says "1
  // time".
  std::vector<std::string> leaks = QuitSession();
  ASSERT_EQ(leaks.size(), 1u);
  EXPECT_NE(leaks[0].find("kTestValueBoss"), std::string::npos) << leaks[0];
  EXPECT_NE(leaks[0].find("1 time"), std::string::npos) << leaks[0];
  // The module stays loaded while an object of it lives, so this is safe.
  leaked->Release();
}

}  // namespace
