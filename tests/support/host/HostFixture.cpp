#include "HostFixture.h"

#include <filesystem>

#include "ErrorUtils.h"

// Leak checking at exit in sanitizer builds: the runtime's __tls_get_addr
// interceptor (GCC up to 13) can take an ordinary heap block of a plug-in's
// dynamic thread-local storage for an old glibc header, depending only on
// where malloc placed it, and then crashes the leak tracer after a passing
// test. Sessions load and unload plug-ins with such storage, so the fixture
// turns that interception off; leak checking itself stays on.
extern "C" const char* __lsan_default_options() { return "intercept_tls_get_addr=0"; }

namespace vctest {

namespace fs = std::filesystem;

std::string ProductPlugInsFolder() { return VC_PRODUCT_PLUGINS_DIR; }
std::string TestPlugInsFolder(const std::string& variant) { return std::string(VC_TEST_PLUGINS_DIR) + "/" + variant; }
std::string VchostProgram() { return VC_VCHOST_PROGRAM; }

PlugInModule ProductPlugIn(const std::string& file) { return {(fs::path(ProductPlugInsFolder()) / file).string(), {}}; }
PlugInModule TestPlugIn(const std::string& variant, const std::string& file) {
  return {(fs::path(TestPlugInsFolder(variant)) / file).string(), {}};
}

std::string HostTest::MakePlugInsFolder(const std::vector<PlugInModule>& modules) const {
  const fs::path folder = home().path() / "plugins";
  fs::create_directories(folder);
  for (const PlugInModule& module : modules) {
    const fs::path source(module.path);
    fs::create_symlink(source, folder / (module.nameInFolder.empty() ? source.filename() : fs::path(module.nameInFolder)));
  }
  return folder.string();
}

void HostTest::SetUp() {
  home_ = std::make_unique<SandboxedHome>();
  vchost::Alerts::ClearRecorded();
  vchost::Alerts::SetAnswer(0);
  vchost::Alerts::SetPrinter(nullptr);
}

void HostTest::TearDown() {
  if (session_) {
    std::vector<std::string> leaks = QuitSession();
    EXPECT_TRUE(leaks.empty()) << "leaked: " << ::testing::PrintToString(leaks);
  }
  home_.reset();
  // The global error code outlives a session in this process: a failure a
  // test left must not fail the next test's first command.
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}

void HostTest::StartSession() {
  vchost::SessionOptions options;
  options.pluginsFolder = PlugInsFolder();
  options.withheld = Withheld();
  options.product = HostProduct();
  options.diagnostics = [this](const std::string& line) { diagnostics_.push_back(line); };
  std::string error;
  session_ = vchost::HostSession::Start(options, error);
  ASSERT_TRUE(session_) << error;
}

std::vector<std::string> HostTest::QuitSession() {
  if (!session_) return {};
  std::vector<std::string> leaks = session_->Quit();
  session_.reset();
  return leaks;
}

void HostTest::RestartSession() {
  std::vector<std::string> leaks = QuitSession();
  EXPECT_TRUE(leaks.empty()) << "leaked: " << ::testing::PrintToString(leaks);
  StartSession();
}

}  // namespace vctest
