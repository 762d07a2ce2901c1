// vchost script: requests by scripting name or code, values from standard
// input, the error line of a script error, saved documents and the listing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "SandboxedHome.h"
#include "SecretScan.h"
#include "VchostRun.h"
#include "vctest/NginxServer.h"

namespace scripting_test {
namespace {

// Each Run is a vchost process of its own. The calls of a test share only the sandboxed home, so a
// value set by one and read by the next was kept on disk in between.
class VchostScriptTest : public ::testing::Test {
 protected:
  vctest::VchostResult Run(const std::vector<std::string>& arguments) {
    return vctest::RunVchost(arguments, home_.path().string());
  }
  vctest::SandboxedHome home_;
};

// Sets three values, two through standard input and one as an argument, and reads them back in
// later runs. Names and quoted codes are mixed on purpose: 'pKRT' sets what korvexRefreshToken
// reads.
TEST_F(VchostScriptTest, TokensFromStandardInputLastAcrossRunsOnlyInProtectedForm) {
  const std::string token = "stdin-access+token/9=";
  vctest::VchostResult set =
      vctest::RunVchostWithInput({"script", "set", "korvexAccessToken", "-"}, home_.path().string(), token + "\n");
  ASSERT_EQ(set.exitCode, 0) << set.standardError;
  ASSERT_EQ(Run({"script", "set", "'pKRT'", "refresh-by-argument"}).exitCode, 0);
  // This input has no line end while the first one had; both come back with exactly the one
  // newline that get prints.
  ASSERT_EQ(vctest::RunVchostWithInput({"script", "set", "korvexClientSecret", "-"}, home_.path().string(), "secret-77")
                .exitCode,
            0);
  EXPECT_EQ(Run({"script", "get", "korvexClientSecret"}).standardOutput, "secret-77\n");
  vctest::VchostResult get = Run({"script", "get", "'pKAT'"});
  EXPECT_EQ(get.exitCode, 0) << get.standardError;
  EXPECT_EQ(get.standardOutput, token + "\n");
  vctest::VchostResult json = Run({"--json", "script", "get", "korvexRefreshToken"});
  // Parsing with exceptions off gives a discarded value on bad output, which compares unequal, so
  // the test fails here instead of ending in an exception.
  EXPECT_EQ(nlohmann::json::parse(json.standardOutput, nullptr, false), "refresh-by-argument");
  // The gets above prove that the values were stored, so an empty list means that the scan found
  // none of them readable under .config.
  EXPECT_EQ(tokens_test::FilesHoldingSecrets(home_.path() / ".config", {token, "refresh-by-argument", "secret-77"}),
            std::vector<std::string>{});
}

TEST_F(VchostScriptTest, TokenThatCannotBeSavedFailsTheRequest) {
  // A folder stands where the session data file belongs, so writing the file fails for any user,
  // even root, whom permission bits would not stop.
  home_.folder().makeFolder(home_.ProfileFolder().lexically_relative(home_.path()) / "SessionData.vcdb");
  vctest::VchostResult set = Run({"script", "set", "korvexAccessToken", "unsaved-token"});
  EXPECT_EQ(set.exitCode, 1) << set.standardError;
  EXPECT_NE(set.standardError.find("session data not saved"), std::string::npos) << set.standardError;
  EXPECT_EQ(Run({"script", "get", "korvexAccessToken"}).exitCode, 0) << "reading still works";
}

// The two values fail for different reasons and give different codes: 301 is a number that is
// refused (30471), "soon" is no number (30473). Both exit with 1, while an unknown property or a
// link without a document exits with 2.
TEST_F(VchostScriptTest, ScriptErrorIsOneLineWithItsCode) {
  vctest::VchostResult rejected = Run({"script", "set", "linkStatusInterval", "301"});
  EXPECT_EQ(rejected.exitCode, 1);
  // Finding the text at position 0 makes this a prefix check: the error must start with the
  // command and the code.
  EXPECT_EQ(rejected.standardError.rfind("vchost: script: 30471 ", 0), 0u) << rejected.standardError;
  EXPECT_NE(rejected.standardError.find("301"), std::string::npos);
  vctest::VchostResult notANumber = Run({"script", "set", "linkStatusInterval", "soon"});
  EXPECT_EQ(notANumber.exitCode, 1);
  EXPECT_EQ(notANumber.standardError.rfind("vchost: script: 30473 ", 0), 0u) << notANumber.standardError;
  EXPECT_EQ(Run({"script", "get", "noSuchProperty"}).exitCode, 2);
  EXPECT_EQ(Run({"script", "--on", "link:5", "get", "uriType"}).exitCode, 2) << "a link needs --doc";
}

// In one session, a cache folder the cache cannot use is refused and the
// next get still answers the folder in use.
TEST_F(VchostScriptTest, ARefusedCacheFolderLeavesThePropertyAsItWas) {
  const std::filesystem::path folder = home_.path() / "cache-here";
  std::filesystem::create_directories(folder);
  // All three lines go to one process, since the point is what the session still uses after a
  // refusal. Without --keep-going the refused second line would end the run before the get.
  const vctest::VchostResult run = vctest::RunVchostWithInput(
      {"--json", "run", "-", "--keep-going"}, home_.path().string(),
      "script set httpCacheFolder " + folder.string() + "\nscript set httpCacheFolder /proc\nscript get httpCacheFolder\n");
  EXPECT_EQ(run.exitCode, 1) << "the refused set fails the run";
  EXPECT_NE(run.standardError.find("vchost: script: 30477 "), std::string::npos) << run.standardError;
  std::istringstream values(run.standardOutput);
  nlohmann::json first;
  nlohmann::json got;
  // Standard output holds two JSON values, one from the accepted set and one from the get; the
  // refused set reports on standard error only. The second value is therefore the answer of the
  // get.
  values >> first >> got;
  EXPECT_EQ(got, folder.string()) << run.standardOutput;
}

TEST_F(VchostScriptTest, PreferenceObjectAndANewDocumentCarryingIt) {
  ASSERT_EQ(Run({"script", "--on", "prefs", "set", "linkResolution", "highResolution"}).exitCode, 0);
  vctest::VchostResult read = Run({"script", "--on", "prefs", "get", "'pLRz'"});
  EXPECT_EQ(read.standardOutput, "highResolution\n") << read.standardError;
  const std::string document = (home_.path() / "doc.vcdoc").string();
  ASSERT_EQ(Run({"new", document}).exitCode, 0);
  // A property that holds an object prints the object's name, so the answer is httpLinkPreference
  // and not one of its values.
  vctest::VchostResult prefs = Run({"script", "--doc", document, "--on", "document", "get", "httpLinkPreferences"});
  EXPECT_EQ(prefs.standardOutput, "httpLinkPreference\n") << prefs.standardError;
}

// The UIDs of the document's objects of boss `className`, as vchost info reports them.
std::vector<std::uint32_t> ObjectsOfClass(const nlohmann::json& info, const std::string& className) {
  std::vector<std::uint32_t> uids;
  for (const auto& object : info["objects"]) {
    // An object without a class_name counts as having an empty one and is passed over instead of
    // raising an error.
    if (object.value("class_name", "") == className) uids.push_back(object["uid"].get<std::uint32_t>());
  }
  return uids;
}

TEST_F(VchostScriptTest, DocumentChangedByAScriptIsSaved) {
  vctest::NginxServer web;
  web.writeDocument("photo.jpg", std::string(512, 'j'));
  const std::string document = (home_.path() / "place.vcdoc").string();
  ASSERT_EQ(Run({"new", document}).exitCode, 0);
  // Parameters too can be given by name or by quoted code. Codes have four characters, so the
  // blank that ends 'pRS ' belongs to it.
  vctest::VchostResult placed =
      Run({"script", "--doc", document, "call", "placeHTTPLinks", "urls=" + web.url() + "/photo.jpg", "'pRS '=false"});
  ASSERT_EQ(placed.exitCode, 0) << placed.standardError;
  nlohmann::json info = nlohmann::json::parse(Run({"--json", "info", document}).standardOutput, nullptr, false);
  // The info comes from a separate process that reads the file, so finding the link proves that
  // the script's change was saved.
  EXPECT_EQ(ObjectsOfClass(info, "kLinkBoss").size(), 1u) << info.dump();
  // A missing required parameter is a script error, hence 1 and not the 2 of a wrong command line.
  EXPECT_EQ(Run({"script", "--doc", document, "call", "placeHTTPLinks"}).exitCode, 1) << "urls is required";
}

TEST_F(VchostScriptTest, RequestsOnALinkOfADocument) {
  vctest::NginxServer web;
  web.writeDocument("Photo.jpg", std::string(300, 'p'));
  const std::string document = (home_.path() / "links.vcdoc").string();
  ASSERT_EQ(Run({"new", document}).exitCode, 0);
  // The scheme is in capitals to show that its case does not matter: the link still answers
  // httpURI below.
  const std::string uri = "HTTP://127.0.0.1:" + std::to_string(web.port()) + "/Photo.jpg";
  ASSERT_EQ(Run({"script", "--doc", document, "call", "'ePHL'", "'pURL'=" + uri}).exitCode, 0);
  std::vector<std::uint32_t> links =
      ObjectsOfClass(nlohmann::json::parse(Run({"--json", "info", document}).standardOutput, nullptr, false), "kLinkBoss");
  // Stops the test before links[0] is read from an empty list.
  ASSERT_EQ(links.size(), 1u);
  const std::string on = "link:" + std::to_string(links[0]);
  EXPECT_EQ(Run({"script", "--doc", document, "--on", on, "get", "uriType"}).standardOutput, "httpURI\n");
  vctest::VchostResult updated = Run({"--json", "script", "--doc", document, "--on", on, "call", "updateHTTPLink"});
  ASSERT_EQ(updated.exitCode, 0) << updated.standardError;
  EXPECT_EQ(nlohmann::json::parse(updated.standardOutput, nullptr, false),
            (nlohmann::json{{"object", "link"}, {"uid", links[0]}}));
  // The server has no file of this name, and the relink is still expected to succeed.
  const std::string moved = web.url() + "/Other.jpg";
  ASSERT_EQ(Run({"script", "--doc", document, "--on", on, "call", "relinkToURI", "to=" + moved}).exitCode, 0);
  EXPECT_EQ(Run({"script", "--doc", document, "--on", on, "get", "uriPath"}).standardOutput, moved + "\n")
      << "the relinked document was saved";
  // The document is given but has no such link, so this fails with 1, unlike a link named without
  // --doc, which gives 2.
  EXPECT_EQ(Run({"script", "--doc", document, "--on", "link:99999", "get", "uriType"}).exitCode, 1);
}

TEST_F(VchostScriptTest, ListingNamesEveryScriptIDWithItsKindAndObjects) {
  vctest::VchostResult listing = Run({"--json", "script", "--list"});
  ASSERT_EQ(listing.exitCode, 0) << listing.standardError;
  nlohmann::json entries = nlohmann::json::parse(listing.standardOutput, nullptr, false)["script_ids"];
  // Looks for the id and the kind together and returns null if no entry has both.
  auto find = [&](const std::string& id, const std::string& kind) {
    for (const auto& entry : entries) {
      if (entry["id"] == id && entry["kind"] == kind) return entry;
    }
    return nlohmann::json();
  };
  for (const char* id : {"pKSS", "pKAS", "pKAT", "pKRT", "pKCI", "pKCS", "pHCD", "pHCL", "pHCS", "pLSI", "pUP ", "pUT ",
                         "pHLP", "pLRz"})
    EXPECT_FALSE(find(id, "property").is_null()) << id;
  for (const char* id : {"eCHC", "eTHC", "eRDL", "eUDL", "ePHL"}) EXPECT_FALSE(find(id, "method").is_null()) << id;
  // If the entry were absent, indexing the null result would give null again, so the comparison
  // would fail without throwing. Comparing the whole array also rules out further objects.
  EXPECT_EQ(find("pUT ", "property")["on"], nlohmann::json::array({"link"}));
  EXPECT_EQ(find("ePHL", "method")["on"], nlohmann::json::array({"document"}));
  EXPECT_EQ(find("pLRz", "property")["on"], nlohmann::json::array({"httpLinkPreference"}));
  EXPECT_EQ(find("pHCS", "property")["read_only"], true);
  EXPECT_EQ(find("ePHL", "method")["parameters"][0]["required"], true);
}

}  // namespace
}  // namespace scripting_test
