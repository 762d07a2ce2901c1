// Loading and refusing plug-ins: each case is a plug-ins folder and what the
// loader must make of each module in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "HostFixture.h"
#include "ISession.h"

namespace {

namespace fs = std::filesystem;

// One report the loader must give. `reasonContains` is a part of the refusal text and is read only
// when `loaded` is false, so loaded modules leave it empty.
struct ExpectedModule {
  std::string file;
  bool loaded;
  std::string reasonContains;  // for refusals
};

struct LoaderCase {
  std::string name;
  // Modules linked into the folder: test-plug-in variant and file name.
  std::vector<std::pair<std::string, std::string>> modules;
  // Extra files written with these bytes.
  std::vector<std::pair<std::string, std::string>> files;
  // Compared with the reports index by index, so the order counts: Broken.so stands before
  // TestPlugIn.so. Empty means that no file in the folder may be reported.
  std::vector<ExpectedModule> expected;
};

class PlugInLoaderTest : public vctest::HostTest, public ::testing::WithParamInterface<LoaderCase> {
 protected:
  // `folder_` is empty until the test body fills it in, so the body must set it before it starts
  // the session.
  std::string PlugInsFolder() const override { return folder_; }
  std::string folder_;
};

TEST_P(PlugInLoaderTest, LoadsOrRefusesEachModule) {
  const LoaderCase& testCase = GetParam();
  folder_ = (home().path() / "plugins").string();
  fs::create_directories(folder_);
  // A symbolic link can be made to a target that does not exist, so a variant that was not built
  // shows up as a failed expectation further down and not here.
  for (const auto& [variant, file] : testCase.modules)
    fs::create_symlink(fs::path(vctest::TestPlugInsFolder(variant)) / file, fs::path(folder_) / file);
  // This path is relative to the home folder, so "plugins" must stay the same name as in
  // `folder_`.
  for (const auto& [file, bytes] : testCase.files) home().folder().writeFile(fs::path("plugins") / file, bytes);

  StartSession();
  const std::vector<vchost::PlugInReport>& reports = session().PlugIns();
  // Must stop the test on a mismatch, since the loop below indexes `expected` by the reports'
  // count.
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

// In the corrupt file the literal is split after "\x7f" because E is a hex digit and would
// otherwise be taken into the escape. Its length of 30 is that one byte plus the 29 characters
// after it. The case names become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Folders, PlugInLoaderTest,
    ::testing::Values(
        LoaderCase{"Good", {{"good", "TestPlugIn.so"}}, {}, {{"TestPlugIn.so", true, ""}}},
        LoaderCase{"UnknownImplementation",
                   {{"unknown-impl", "TestPlugIn.so"}},
                   {},
                   {{"TestPlugIn.so", false, "0x7E00FF"}}},
        LoaderCase{"NotAPlugIn", {{"not-a-plugin", "NotAPlugIn.so"}}, {}, {{"NotAPlugIn.so", false, "GetPlugIn"}}},
        LoaderCase{"CorruptFileBesideAGoodOne",
                   {{"good", "TestPlugIn.so"}},
                   {{"Broken.so", std::string("\x7f" "ELF garbage that is no module", 30)}},
                   {{"Broken.so", false, "not a loadable module"}, {"TestPlugIn.so", true, ""}}},
        LoaderCase{"EmptyFile", {}, {{"Empty.so", ""}}, {{"Empty.so", false, "not a loadable module"}}},
        LoaderCase{"OtherFilesAreIgnored", {}, {{"README.txt", "not a module"}}, {}}),
    [](const ::testing::TestParamInfo<LoaderCase>& info) { return info.param.name; });

class LoadHookFailureTest : public vctest::HostTest {
 protected:
  std::string PlugInsFolder() const override { return vctest::TestPlugInsFolder("good"); }
  // The environment belongs to the whole process, so the variable is cleared here, where it
  // happens even if an assertion ended the test early. Otherwise later tests in the same process
  // would inherit it.
  void TearDown() override {
    ::unsetenv("VC_TEST_FAIL_LOAD");
    HostTest::TearDown();
  }
};

TEST_F(LoadHookFailureTest, PlugInIsRefusedAfterItsAlert) {
  ::setenv("VC_TEST_FAIL_LOAD", "1", 1);
  // The variable has to be set by now, because the reports read next already hold the outcome of
  // loading.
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
