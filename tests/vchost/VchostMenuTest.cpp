// vchost menu: actions chosen from the command line in the context of a
// document and its selected links, and the list of every action's state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "HostFixture.h"
#include "IDataBase.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "StringUtils.h"
#include "ILinkResourceInfo.h"
#include "InterfacePtr.h"
#include "URI.h"
#include "VchostRun.h"

namespace {

namespace fs = std::filesystem;

// Runs vchost menu against a scratch home folder and checks its output, its exit codes and what it
// leaves on disk. Where a test needs a document, it is made in a session of this process, saved
// and closed, and that session is quit before vchost gets the path. The document, the cache file
// and the kept settings under home() are thus all that passes between the two sides. The link
// update test also goes the other way and reopens the document to read what vchost saved.
class VchostMenuTest : public vctest::HostTest {
 protected:
  // Saves a document with a link to a Korvex asset and one to a web picture,
  // made in a session of this process; `links` gets their UIDs.
  std::string SaveDocument(std::vector<UID>& links) {
    StartSession();
    UIDRef document = session().NewDocument();
    InterfacePtr<ILinkManager> manager(document, UseDefaultIID());
    EXPECT_TRUE(manager);
    // ASSERT_ cannot be used in a function that returns a string, so a missing manager is recorded
    // above and the function leaves with an empty path.
    if (!manager) return {};
    // The order matters to callers: links[0] is the Korvex asset and links[1] the web picture.
    for (const char* uri : {"https://dam.example.test/v4/media/A1B2/photo.tif", "https://www.example.test/cat.png"})
      links.push_back(manager->CreateLink(manager->CreateResource(URI(WideString(uri)))));
    // Lets go of the manager before its document is closed, so no interface pointer outlives the
    // document.
    manager.reset();
    const std::string path = (home().path() / "links.vcdoc").string();
    std::string error;
    EXPECT_EQ(session().SaveDocument(document.GetDataBase(), path, error), kSuccess) << error;
    session().CloseDocument(document.GetDataBase());
    // With the session ended, what vchost reports later can come only from the saved file.
    EXPECT_TRUE(QuitSession().empty());
    return path;
  }
  vctest::VchostResult Run(const std::vector<std::string>& arguments) {
    return vctest::RunVchost(arguments, home().path().string());
  }
  fs::path CacheFile() const { return home().LocalAppDataFolder() / "VarnelConnector" / "Cache" / "asset.jpg"; }
  void FillCache(uint64 bytes) const {
    fs::create_directories(CacheFile().parent_path());
    // resize_file works only on an existing file, so an empty one is created and closed first,
    // then stretched to the wanted size.
    std::ofstream(CacheFile()).close();
    fs::resize_file(CacheFile(), bytes);
  }
};

TEST_F(VchostMenuTest, StatesListEveryActionWithItsIDNameAndState) {
  // 10239 is one byte less than 10 x 1024. The cache size belongs to the expectation: with it,
  // clear-cache is enabled and trim-cache disabled.
  FillCache(10239);
  vctest::VchostResult result = Run({"menu", "--states"});
  ASSERT_EQ(result.exitCode, 0) << result.standardError;
  // The whole output is compared, so a new action, another order or another column width must be
  // reflected here. No --doc is given, which leaves the asset page and link update actions
  // disabled.
  EXPECT_EQ(result.standardOutput,
            "ID        ACTION                  STATE\n"
            "0x1A3200  about                   enabled\n"
            "0x1A3201  open-connector-address  enabled\n"
            "0x1A3202  clear-cache             enabled\n"
            "0x1A3203  trim-cache              disabled\n"
            "0x1A3206  open-asset-page         disabled\n"
            "0x1A3207  update-targeted-links   disabled\n"
            "0x1A3208  update-all-links        disabled\n"
            "0x1A320B  http-logging            enabled\n"
            "0x1A320D  auth-refresh-logging    enabled\n"
            "0x1A320E  delete-log-files        disabled\n");
}

// The document is opened afresh by each run, as after a restart: the
// selection's resources are judged as its Links panel has read them.
TEST_F(VchostMenuTest, StatesFollowTheDocumentAndTheSelection) {
  std::vector<UID> links;
  const std::string path = SaveDocument(links);
  ASSERT_EQ(links.size(), 2u);
  const std::string asset = std::to_string(links[0]);
  const std::string web = std::to_string(links[1]);
  // open-asset-page is enabled for the asset alone and disabled as soon as the web link is
  // selected with it, while update-targeted-links is enabled for any of the three selections.
  const struct {
    const char* name;
    std::vector<std::string> selection;
    const char* assetPage;
    const char* targeted;
  } cases[] = {
      {"the Korvex asset", {"--select", asset}, "enabled", "enabled"},
      {"the web link", {"--select", web}, "disabled", "enabled"},
      {"both", {"--select", asset, "--select", web}, "disabled", "enabled"},
      {"nothing", {}, "disabled", "disabled"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"--json", "menu", "--states", "--doc", path};
    arguments.insert(arguments.end(), c.selection.begin(), c.selection.end());
    vctest::VchostResult result = Run(arguments);
    ASSERT_EQ(result.exitCode, 0) << c.name << ": " << result.standardError;
    const nlohmann::json report = nlohmann::json::parse(result.standardOutput);
    // Looking states up by name keeps the checks free of the list's order. An action absent from
    // the report reads as an empty string and fails its comparison.
    std::map<std::string, std::string> states;
    for (const nlohmann::json& action : report["actions"]) states[action["name"]] = action["state"];
    EXPECT_EQ(states["open-asset-page"], c.assetPage) << c.name;
    EXPECT_EQ(states["update-targeted-links"], c.targeted) << c.name;
    // This holds for the empty selection too, since the action depends on the document's links and
    // not on the selected ones.
    EXPECT_EQ(states["update-all-links"], "enabled") << c.name;
    EXPECT_EQ(report["actions"][0]["title"], "About Varnel Connector...") << c.name;
  }
}

TEST_F(VchostMenuTest, ClearCachePrintsTheConfirmationAndTheButtonPressed) {
  // 10240 bytes are 10 x 1024, which the alert must show as 10.0 KB.
  FillCache(10240);
  // Buttons are counted from 1 in the order shown, so 2 presses No.
  vctest::VchostResult no = Run({"--alert-answer", "2", "menu", "clear-cache"});
  ASSERT_EQ(no.exitCode, 0) << no.standardError;
  EXPECT_EQ(no.standardOutput,
            "Performed clear-cache (0x1A3202).\n"
            "alert: Delete every file of the asset cache? It holds 10.0 KB (folder entry: 0 bytes). [Yes | No]\n"
            "pressed: 2 (No)\n");
  EXPECT_TRUE(fs::exists(CacheFile())) << "No leaves the cache";
  // The same request can be repeated because No left the cache file in place.
  vctest::VchostResult json = Run({"--json", "--alert-answer", "2", "menu", "clear-cache"});
  ASSERT_EQ(json.exitCode, 0) << json.standardError;
  const nlohmann::json report = nlohmann::json::parse(json.standardOutput);
  EXPECT_EQ(report["action"], "0x1A3202");
  ASSERT_EQ(report["alerts"].size(), 1u);
  // Two plain strings in braces make a JSON array; an object would need every element to be a pair
  // that starts with a string.
  EXPECT_EQ(report["alerts"][0]["buttons"], (nlohmann::json{"Yes", "No"}));
  EXPECT_EQ(report["alerts"][0]["pressed"], 2);
  // Here the action is named by its number, and with no --alert-answer the first button is
  // pressed. This run has to come last, as it deletes the file the earlier checks need.
  vctest::VchostResult yes = Run({"menu", "0x1A3202"});
  ASSERT_EQ(yes.exitCode, 0) << yes.standardError;
  EXPECT_NE(yes.standardOutput.find("pressed: 1 (Yes)\n"), std::string::npos) << yes.standardOutput;
  EXPECT_FALSE(fs::exists(CacheFile()));
}

TEST_F(VchostMenuTest, LinkUpdatesAreSavedWithTheDocument) {
  // The fake provider of the scheme "vctest" stamps a resource it checks now.
  const std::string plugins = MakePlugInsFolder({vctest::ProductPlugIn("VarnelConnector.so"),
                                                 vctest::ProductPlugIn("VarnelConnectorUI.so"),
                                                 vctest::TestPlugIn("link-provider-fake", "FakeLinkProviderPlugIn.so")});
  StartSession();
  UIDRef document = session().NewDocument();
  std::vector<UID> links;
  {
    // The block releases the manager before the document is saved and closed.
    InterfacePtr<ILinkManager> manager(document, UseDefaultIID());
    ASSERT_TRUE(manager);
    for (const char* uri : {"vctest://pictures/one.png", "vctest://pictures/two.png"})
      links.push_back(manager->CreateLink(manager->CreateResource(URI(WideString(uri)))));
  }
  const std::string path = (home().path() / "fake-links.vcdoc").string();
  std::string error;
  ASSERT_EQ(session().SaveDocument(document.GetDataBase(), path, error), kSuccess) << error;
  session().CloseDocument(document.GetDataBase());
  ASSERT_TRUE(QuitSession().empty());

  // Only the second link is selected, so the first one shows whether the update spreads beyond the
  // selection.
  vctest::VchostResult result =
      Run({"--plugins", plugins, "menu", "--doc", path, "--select", std::to_string(links[1]), "update-targeted-links"});
  ASSERT_EQ(result.exitCode, 0) << result.standardError;
  EXPECT_EQ(result.standardOutput, "Performed update-targeted-links (0x1A3207).\n");

  // The document is read in a new session, so the stamps seen are those vchost wrote to the file.
  StartSession();
  IDataBase* reopened = session().OpenDocument(path, error);
  ASSERT_NE(reopened, nullptr) << error;
  InterfacePtr<ILinkManager> manager(reopened, reopened->GetRootUID(), UseDefaultIID());
  ASSERT_TRUE(manager);
  std::vector<std::string> stamps;
  for (UID link : links) {
    InterfacePtr<ILinkResource> resource(reopened, manager->GetResourceOfLink(link), UseDefaultIID());
    ASSERT_TRUE(resource);
    std::string stamp;
    StringUtils::ConvertWideStringToUTF8(resource->GetStamp(), stamp);
    stamps.push_back(stamp);
  }
  // The stamps stand in the order of links: only the second, selected link carries the provider's
  // mark.
  EXPECT_EQ(stamps, (std::vector<std::string>{"", "checked now, flag 1"}));
}

TEST_F(VchostMenuTest, LoggingSwitchIsKeptForTheNextRun) {
  // The switch is set in one run and read in another, so it must have been stored in between. Its
  // row then says checked where an untouched home says enabled.
  ASSERT_EQ(Run({"menu", "http-logging"}).exitCode, 0);
  vctest::VchostResult result = Run({"menu", "--states"});
  EXPECT_NE(result.standardOutput.find("0x1A320B  http-logging            checked\n"), std::string::npos)
      << result.standardOutput;
}

TEST_F(VchostMenuTest, RefusesDisabledUnknownAndMalformedRequests) {
  std::vector<UID> links;
  const std::string path = SaveDocument(links);
  // Exit code 2 marks a request that is wrong in itself, 1 a well-formed request that cannot be
  // met here, such as a disabled action or a link the document lacks.
  struct Case {
    const char* label;
    std::vector<std::string> arguments;
    int exitCode;
    std::string error;
  };
  for (const Case& testCase : {
           Case{"disabled", {"menu", "trim-cache"}, 1, "vchost: menu: trim-cache is disabled here\n"},
           Case{"unknown", {"menu", "shred-cache"}, 2, "vchost: usage: no menu action shred-cache (see vchost menu --states)\n"},
           Case{"reserved number", {"menu", "0x1A3209"}, 2, "vchost: usage: no menu action 0x1A3209 (see vchost menu --states)\n"},
           Case{"nothing", {"menu"}, 2, "vchost: usage: menu takes either --states or one action (see vchost menu --states)\n"},
           Case{"two actions", {"menu", "about", "trim-cache"}, 2, "vchost: usage: menu takes one action, not trim-cache\n"},
           Case{"select without doc", {"menu", "--states", "--select", "5"}, 2,
                "vchost: usage: --select needs --doc: the links are those of a document\n"},
           Case{"select no number", {"menu", "--states", "--doc", path, "--select", "x1"}, 2,
                "vchost: usage: --select takes a link UID (a decimal number), not x1\n"},
           Case{"select no link", {"menu", "--states", "--doc", path, "--select", "999"}, 1,
                "vchost: menu: " + path + " has no link 999\n"},
           Case{"missing document", {"menu", "--states", "--doc", path + ".gone"}, 1, ""},
       }) {
    vctest::VchostResult result = Run(testCase.arguments);
    EXPECT_EQ(result.exitCode, testCase.exitCode) << testCase.label << ": " << result.standardError;
    // A case with an empty error is judged by its exit code and its silent standard output; the
    // wording is left open.
    if (!testCase.error.empty()) {
      EXPECT_EQ(result.standardError, testCase.error) << testCase.label;
    }
    // A refused request must print nothing to standard output, so a caller reading it never gets
    // half a report.
    EXPECT_EQ(result.standardOutput, "") << testCase.label;
  }
}

}  // namespace
