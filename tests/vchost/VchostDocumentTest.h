#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "HostFixture.h"
#include "SandboxedHome.h"
#include "VchostRun.h"

// A new empty document in a sandboxed home, and vchost run on it with the
// test link-resource provider (scheme "vctest": local files), so that no
// server is needed.
class VchostDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document_ = (home_.path() / "d.vcdoc").string();
    ASSERT_EQ(Run({"new", document_}).exitCode, 0) << last_.standardError;
  }
  vctest::VchostResult Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--plugins", vctest::TestPlugInsFolder("link-factory")});
    last_ = vctest::RunVchost(arguments, home_.path().string());
    return last_;
  }
  // The JSON vchost printed; a discarded value when it printed none.
  nlohmann::json RunJson(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "--json");
    Run(arguments);
    return nlohmann::json::parse(last_.standardOutput, nullptr, false);
  }

  vctest::SandboxedHome home_;
  vctest::VchostResult last_;
  std::string document_;
};
