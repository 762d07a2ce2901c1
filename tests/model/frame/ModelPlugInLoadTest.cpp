// The product plug-ins as the host loads them: what they export, libcurl's
// global state, and the refusal when libcurl cannot start.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "CurlInitInterposer.h"
#include "HostFixture.h"
#include "vctest/ExecutableFinder.h"
#include "vctest/ProcessRunner.h"

namespace {

constexpr const char* kInitFailedAlert =
    "Initialization of the VarnelConnector plug-in has failed.  Please contact Varnel Publishing to resolve the issue.";

const vchost::PlugInReport* FindReport(vchost::HostSession& session, const std::string& name) {
  for (const vchost::PlugInReport& report : session.PlugIns()) {
    if (report.name == name) return &report;
  }
  return nullptr;
}

class ModelPlugInLoadTest : public vctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    curl_interposer::ResetCounts();
  }
};

TEST_F(ModelPlugInLoadTest, BothPlugInsLoadAndLibcurlIsSetUpOnceAndTornDown) {
  StartSession();
  const vchost::PlugInReport* model = FindReport(session(), "VarnelConnector");
  const vchost::PlugInReport* ui = FindReport(session(), "VarnelConnectorUI");
  ASSERT_NE(model, nullptr);
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(model->loaded) << model->refusal;
  EXPECT_TRUE(ui->loaded) << ui->refusal;
  EXPECT_EQ(model->prefix, 0x164D00u);
  EXPECT_EQ(ui->prefix, 0x1A3200u);
  EXPECT_EQ(curl_interposer::InitCalls(), 1);
  EXPECT_EQ(curl_interposer::CleanupCalls(), 0);
  EXPECT_TRUE(QuitSession().empty());
  EXPECT_EQ(curl_interposer::CleanupCalls(), 1);
  EXPECT_TRUE(vchost::Alerts::Recorded().empty());
}

TEST_F(ModelPlugInLoadTest, FailedLibcurlSetUpRefusesTheModelPlugInAfterItsAlert) {
  curl_interposer::FailNextInit(true);
  StartSession();
  const vchost::PlugInReport* model = FindReport(session(), "VarnelConnector");
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->loaded);
  EXPECT_NE(model->refusal.find("load hook"), std::string::npos) << model->refusal;
  std::vector<vchost::Alerts::Record> alerts = vchost::Alerts::Recorded();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].kind, "error");
  EXPECT_EQ(alerts[0].message, kInitFailedAlert);
  const vchost::PlugInReport* ui = FindReport(session(), "VarnelConnectorUI");
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(ui->loaded) << "the UI plug-in does not depend on the model plug-in at load";
  EXPECT_TRUE(QuitSession().empty());
  EXPECT_EQ(curl_interposer::CleanupCalls(), 0) << "a refused plug-in is never unloaded through its hook";
}

// Each plug-in's dynamic symbol table defines GetPlugIn and nothing else.
class PlugInExportsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PlugInExportsTest, ExportsOnlyGetPlugIn) {
  vctest::TempFolder scratch("exports");
  std::optional<std::filesystem::path> nm = vctest::ExecutableFinder::find("nm");
  ASSERT_TRUE(nm) << "nm (binutils) is needed";
  vctest::ProcessRunner runner;
  runner.start({nm->string(), "-D", "--defined-only", vctest::ProductPlugInsFolder() + "/" + GetParam()},
               scratch.path() / "out", scratch.path() / "err");
  auto status = runner.waitForExit(std::chrono::seconds(30));
  ASSERT_TRUE(status && status->exitCode() == 0);
  std::ifstream in(scratch.path() / "out");
  std::vector<std::string> symbols;
  std::string address, kind, name;
  while (in >> address >> kind >> name) symbols.push_back(name);
  EXPECT_EQ(symbols, std::vector<std::string>{"GetPlugIn"});
}

INSTANTIATE_TEST_SUITE_P(Products, PlugInExportsTest, ::testing::Values("VarnelConnector.so", "VarnelConnectorUI.so"));

}  // namespace
