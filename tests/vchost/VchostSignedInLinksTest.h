// A vchost home signed in to the Korvex simulator as the panel would do it
// (the OAuth client set, a token pair issued and handed over through
// scripting) with a document of asset links placed: the fixture of tests of
// what the connector asks of the service's token endpoint.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "SandboxedHome.h"
#include "VchostRun.h"
#include "korvex_sim/Simulator.h"
#include "vctest/TifAsset.h"
#include "vctest/TempFolder.h"

class VchostSignedInLinksTest : public ::testing::Test {
 protected:
  struct Setting {
    std::string idPrefix;      // asset IDs are the prefix and a number
    std::string client;        // the OAuth client's id; its secret is this and "-secret"
    std::string properties;    // the connector properties file's text
    std::string documentName;  // in the home folder
    int links = 0;
  };

  explicit VchostSignedInLinksTest(Setting setting) : setting_(std::move(setting)) {}

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(simulator_.Start({}, &error)) << error;
    const std::string secret = setting_.client + "-secret";
    simulator_.SetOAuthClient(setting_.client, secret);
    for (int index = 0; index < setting_.links; ++index) {
      ASSERT_TRUE(simulator_.PutAsset(vctest::TifAsset(Id(index))));
    }
    const std::filesystem::path properties = home_.LocalAppDataFolder() / "VarnelConnector" / "VCKorvex.properties";
    home_.folder().writeFile(std::filesystem::relative(properties, home_.path()), setting_.properties);
    ASSERT_EQ(Run({"script", "set", "korvexAccountURL", simulator_.HttpBaseURL() + "/"}).exitCode, 0)
        << last_.standardError;
    ASSERT_EQ(Run({"script", "set", "korvexClientID", setting_.client}).exitCode, 0) << last_.standardError;
    ASSERT_NO_FATAL_FAILURE(SetSecret("korvexClientSecret", secret));
    tokens_ = simulator_.IssueTokens();
    ASSERT_NO_FATAL_FAILURE(SetSecret("korvexAccessToken", tokens_.accessToken));
    ASSERT_NO_FATAL_FAILURE(SetSecret("korvexRefreshToken", tokens_.refreshToken));
    document_ = (home_.path() / setting_.documentName).string();
    ASSERT_EQ(Run({"new", document_}).exitCode, 0) << last_.standardError;
    std::vector<std::string> import{"--json", "import", document_};
    for (int index = 0; index < setting_.links; ++index) import.push_back(URI(Id(index)));
    ASSERT_EQ(Run(import).exitCode, 0) << last_.standardOutput << last_.standardError;
  }

  std::string Id(int index) const { return setting_.idPrefix + std::to_string(index); }
  std::string URI(const std::string& id) const {
    return simulator_.HttpBaseURL() + "/api/v4/media/" + id + "/" + id + ".tif";
  }
  std::string scratch() const { return home_.path().string(); }
  vctest::VchostResult Run(const std::vector<std::string>& arguments) {
    last_ = vctest::RunVchost(arguments, scratch());
    return last_;
  }
  // Sets a secret property through standard input, as the panel's hand-over does.
  void SetSecret(const std::string& property, const std::string& value) {
    last_ = vctest::RunVchostWithInput({"script", "set", property, "-"}, scratch(), value + "\n");
    ASSERT_EQ(last_.exitCode, 0) << property << ": " << last_.standardError;
  }
  // How many requests the service's journal holds for `path`.
  int RequestsTo(const std::string& path) const {
    int count = 0;
    for (const korvex_sim::JournalEntry& entry : simulator_.Journal()) count += entry.path == path;
    return count;
  }

  Setting setting_;
  vctest::SandboxedHome home_;
  korvex_sim::Simulator simulator_;
  korvex_sim::TokenPair tokens_;
  vctest::VchostResult last_;
  std::string document_;
};
