// Loading and refusing plug-ins: each case is a plug-ins folder and what the
// loader must make of each module in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "HostFixture.h"
#include "ISession.h"
#include "ISubject.h"
#include "RivalTestValueIDs.h"
#include "TestValueAccess.h"

namespace {

namespace fs = std::filesystem;

struct ExpectedModule {
  std::string file;
  bool loaded;
  std::string reasonContains;  // for refusals
};

struct LoaderCase {
  std::string name;
  // Modules linked into the folder (a name of their own orders them).
  std::vector<vctest::PlugInModule> modules;
  // Extra files written with these bytes.
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<ExpectedModule> expected;
};

class PlugInLoaderTest : public vctest::HostTest, public ::testing::WithParamInterface<LoaderCase> {
 protected:
  std::string PlugInsFolder() const override { return folder_; }
  std::string folder_;
};

TEST_P(PlugInLoaderTest, LoadsOrRefusesEachModule) {
  const LoaderCase& testCase = GetParam();
  folder_ = MakePlugInsFolder(testCase.modules);
  for (const auto& [file, bytes] : testCase.files) home().folder().writeFile(fs::path("plugins") / file, bytes);

  StartSession();
  const std::vector<vchost::PlugInReport>& reports = session().PlugIns();
  ASSERT_EQ(reports.size(), testCase.expected.size());
  for (std::size_t index = 0; index < reports.size(); ++index) {
    const ExpectedModule& expected = testCase.expected[index];
    EXPECT_EQ(fs::path(reports[index].file).filename(), expected.file);
    EXPECT_EQ(reports[index].loaded, expected.loaded) << reports[index].refusal;
    if (!expected.loaded) {
      EXPECT_NE(reports[index].refusal.find(expected.reasonContains), std::string::npos) << reports[index].refusal;
      EXPECT_EQ(reports[index].refusal.find('\n'), std::string::npos) << "one-line reason";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, PlugInLoaderTest,
    ::testing::Values(
        LoaderCase{"Good", {vctest::TestPlugIn("good", "TestPlugIn.so")}, {}, {{"TestPlugIn.so", true, ""}}},
        LoaderCase{"UnknownImplementation",
                   {vctest::TestPlugIn("unknown-impl", "TestPlugIn.so")},
                   {},
                   {{"TestPlugIn.so", false, "0x7E00FF"}}},
        LoaderCase{"UnknownAddInImplementation",
                   {vctest::TestPlugIn("unknown-addin-impl", "TestPlugIn.so")},
                   {},
                   {{"TestPlugIn.so", false, "names implementation 0x7E00FE"}}},
        // Whichever of two plug-ins giving one boss the same interface comes
        // second is refused, naming both.
        LoaderCase{"AddInClashRefusesTheSecond",
                   {{vctest::TestPlugIn("good", "TestPlugIn.so").path, "A.so"},
                    {vctest::TestPlugIn("rival-value", "RivalTestValuePlugIn.so").path, "B.so"}},
                   {},
                   {{"A.so", true, ""},
                    {"B.so", false,
                     "add-in of RivalTestValuePlugIn gives boss kWorkspaceBoss (0xF00002) interface 0x7E0001, which it already has "
                     "from TestPlugIn"}}},
        LoaderCase{"AddInClashInTheOtherOrder",
                   {{vctest::TestPlugIn("rival-value", "RivalTestValuePlugIn.so").path, "A.so"},
                    {vctest::TestPlugIn("good", "TestPlugIn.so").path, "B.so"}},
                   {},
                   {{"A.so", true, ""}, {"B.so", false, "add-in of TestPlugIn gives boss kWorkspaceBoss"}}},
        LoaderCase{"AddInOfAnInterfaceTheHostGives",
                   {vctest::TestPlugIn("host-clash", "TestPlugIn.so")},
                   {},
                   {{"TestPlugIn.so", false,
                     "add-in of TestPlugIn gives boss kDocWorkspaceBoss (0xF00005) interface 0xF00005, which it already "
                     "has from host"}}},
        LoaderCase{"ActionWithoutComponent",
                   {vctest::TestPlugIn("action-without-component", "TestPlugIn.so")},
                   {},
                   {{"TestPlugIn.so", false, "action test-action names component boss 0x7E0001, which has no action component"}}},
        LoaderCase{"ActionDeclaredTwice",
                   {vctest::TestPlugIn("action-twice", "TestPlugIn.so")},
                   {},
                   {{"TestPlugIn.so", false, "action 0x7E0001 is declared twice"}}},
        LoaderCase{"ActionWithoutTitle",
                   {vctest::TestPlugIn("action-malformed", "TestPlugIn.so")},
                   {},
                   {{"TestPlugIn.so", false, "resources: an action needs \"id\", \"component\", \"name\" and \"title\""}}},
        LoaderCase{"NotAPlugIn", {vctest::TestPlugIn("not-a-plugin", "NotAPlugIn.so")}, {}, {{"NotAPlugIn.so", false, "GetPlugIn"}}},
        LoaderCase{"CorruptFileBesideAGoodOne",
                   {vctest::TestPlugIn("good", "TestPlugIn.so")},
                   {{"Broken.so", std::string("\x7f" "ELF garbage that is no module", 30)}},
                   {{"Broken.so", false, "not a loadable module"}, {"TestPlugIn.so", true, ""}}},
        LoaderCase{"EmptyFile", {}, {{"Empty.so", ""}}, {{"Empty.so", false, "not a loadable module"}}},
        LoaderCase{"OtherFilesAreIgnored", {}, {{"README.txt", "not a module"}}, {}}),
    [](const ::testing::TestParamInfo<LoaderCase>& info) { return info.param.name; });

// A refused add-in leaves nothing behind on the boss it targets: the boss
// still works and takes the same interface from another plug-in.
class RefusedAddInTest : public vctest::HostTest {
 protected:
  std::string PlugInsFolder() const override { return folder_; }
  std::string folder_;
};

TEST_F(RefusedAddInTest, TargetBossStillWorksAfterAnAddInNamingAnUnregisteredImplementation) {
  folder_ = MakePlugInsFolder({{vctest::TestPlugIn("unknown-addin-impl", "TestPlugIn.so").path, "A.so"},
                               {vctest::TestPlugIn("rival-value", "RivalTestValuePlugIn.so").path, "B.so"}});
  StartSession();
  ASSERT_EQ(session().PlugIns().size(), 2u);
  EXPECT_FALSE(session().PlugIns()[0].loaded);
  EXPECT_NE(session().PlugIns()[0].refusal.find("0x7E00FE"), std::string::npos) << session().PlugIns()[0].refusal;
  EXPECT_TRUE(session().PlugIns()[1].loaded) << session().PlugIns()[1].refusal;

  InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
  ASSERT_TRUE(workspace) << "the session workspace is still made";
  InterfacePtr<ISubject> subject(workspace, UseDefaultIID());
  EXPECT_TRUE(subject) << "its host interfaces still answer";
  EXPECT_EQ(vctest::SessionTestValue(), kRivalInitialValue) << "the other plug-in's add-in is the one there";
  EXPECT_EQ(vctest::SetSessionTestValue(3), kFailure) << "the refused plug-in's command boss does not exist";
  UIDRef document = session().NewDocument();
  EXPECT_TRUE(document.IsValid()) << "the document workspace, the refused add-in's other target, still works";
}

// A test puts a stand-in in place of a product interface by withholding the
// product's add-in: both plug-ins load and the stand-in answers.
class WithheldAddInTest : public vctest::HostTest {
 protected:
  std::string PlugInsFolder() const override { return folder_; }
  std::vector<vchost::WithheldInterface> Withheld() const override {
    return {{"TestPlugIn", kWorkspaceBoss, IID_ITESTVALUE}};
  }
  std::string folder_;
};

TEST_F(WithheldAddInTest, TheOtherPlugInGivesTheInterface) {
  folder_ = MakePlugInsFolder({{vctest::TestPlugIn("good", "TestPlugIn.so").path, "A.so"},
                               {vctest::TestPlugIn("rival-value", "RivalTestValuePlugIn.so").path, "B.so"}});
  StartSession();
  const std::vector<vchost::PlugInReport>& reports = session().PlugIns();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_TRUE(reports[0].loaded) << reports[0].refusal;
  EXPECT_TRUE(reports[1].loaded) << reports[1].refusal;
  EXPECT_EQ(reports[0].withheld, (std::vector<std::string>{"0xF00002 0x7E0001"}));
  EXPECT_EQ(vctest::SessionTestValue(), kRivalInitialValue);
  UIDRef document = session().NewDocument();
  EXPECT_NE(vctest::DocumentTestValue(document), -1000) << "only the named boss's interface is withheld";
}

class LoadHookFailureTest : public vctest::HostTest {
 protected:
  std::string PlugInsFolder() const override { return vctest::TestPlugInsFolder("good"); }
  void TearDown() override {
    ::unsetenv("VC_TEST_FAIL_LOAD");
    HostTest::TearDown();
  }
};

TEST_F(LoadHookFailureTest, PlugInIsRefusedAfterItsAlert) {
  ::setenv("VC_TEST_FAIL_LOAD", "1", 1);
  StartSession();
  ASSERT_EQ(session().PlugIns().size(), 1u);
  EXPECT_FALSE(session().PlugIns()[0].loaded);
  EXPECT_NE(session().PlugIns()[0].refusal.find("load hook"), std::string::npos);
  std::vector<vchost::Alerts::Record> alerts = vchost::Alerts::Recorded();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].kind, "error");
  EXPECT_EQ(alerts[0].message, "The test plug-in was told to fail.");
  EXPECT_NE(GetExecutionContextSession(), nullptr) << "the session goes on without the plug-in";
}

}  // namespace
