// A sandboxed home signed in to a Korvex simulator of its own, and vchost
// run against it with the product plug-ins: commands that build on each
// other run as lines of one session, as a designer's script would.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SandboxedHome.h"
#include "VchostRun.h"
#include "korvex_sim/Simulator.h"

class VchostServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(simulator_.Start({}, &error)) << error;
    tokens_ = simulator_.IssueTokens();
    ASSERT_EQ(Run({"script", "set", "korvexAccountURL", simulator_.HttpBaseURL() + "/"}).exitCode, 0) << last_.standardError;
    last_ = vctest::RunVchostWithInput({"script", "set", "korvexAccessToken", "-"}, scratch(), tokens_.accessToken + "\n");
    ASSERT_EQ(last_.exitCode, 0) << last_.standardError;
  }
  void TearDown() override { simulator_.Stop(); }

  std::string scratch() const { return home_.path().string(); }
  std::string Document(const std::string& name) const { return (home_.path() / (name + ".vcdoc")).string(); }
  std::string Base() const { return simulator_.HttpBaseURL(); }
  std::string AssetURI(const std::string& id, const std::string& extension = "tif") const {
    return Base() + "/api/v4/media/" + id + "/" + id + "." + extension;
  }

  // Puts an asset with a rendition and an original told apart by `content`.
  void PutAsset(const std::string& id, const std::string& content = "") {
    korvex_sim::Asset asset;
    asset.id = id;
    asset.name = id + ".tif";
    asset.extension = "tif";
    asset.original = "original of " + id + content;
    asset.lowResolution = "rendition of " + id + content;
    asset.dateModified = "2024-05-01T10:00:00Z";
    ASSERT_TRUE(simulator_.PutAsset(asset));
  }

  vctest::VchostResult Run(const std::vector<std::string>& arguments) {
    last_ = vctest::RunVchost(arguments, scratch());
    return last_;
  }
  // The lines of `commands` as one vchost --json run; the JSON values they
  // printed, in order (a command that prints nothing adds nothing).
  std::vector<nlohmann::json> RunLines(const std::vector<std::string>& commands) {
    std::string input;
    for (const std::string& command : commands) input += command + "\n";
    last_ = vctest::RunVchostWithInput({"--json", "run", "-"}, scratch(), input);
    std::vector<nlohmann::json> values;
    std::istringstream output(last_.standardOutput);
    while ((output >> std::ws) && output.peek() != EOF) {
      nlohmann::json value;
      try {
        output >> value;
      } catch (const nlohmann::json::exception& error) {
        ADD_FAILURE() << "vchost printed what is not JSON: " << error.what() << "\n" << last_.standardOutput;
        break;
      }
      values.push_back(std::move(value));
    }
    return values;
  }
  // The first of `values` that has the member `key`; null when none has it.
  static nlohmann::json WithMember(const std::vector<nlohmann::json>& values, const char* key) {
    for (const nlohmann::json& value : values) {
      if (value.is_object() && value.contains(key)) return value;
    }
    return nullptr;
  }

  vctest::SandboxedHome home_;
  korvex_sim::Simulator simulator_;
  korvex_sim::TokenPair tokens_;
  vctest::VchostResult last_;
};
