// vchost edit-original DOC LINK: the handler's request to edit a link's
// original, from the command line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "IDataBase.h"
#include "ILinkManager.h"
#include "LinkHandlerHostTest.h"
#include "VchostRun.h"

namespace {

// Runs the vchost command against a document that the fixture builds and saves itself. A test puts
// an asset, saves a document with one link to it and ends the session; the command then finds the
// document by its path and the link by its UID, passed as decimal text. The tests read the exit
// code and the printed event, as text or as JSON.
class EditOriginalCommandTest : public LinkHandlerHostTest {
 protected:
  // Saves the document with one link to `uri`; returns the link's UID.
  UID SaveWithLink(const std::string& uri) {
    const UIDRef resource = Resource(uri);
    InterfacePtr<ILinkManager> manager(document(), document()->GetRootUID(), UseDefaultIID());
    const UID link = manager->CreateLink(resource.GetUID());
    std::string error;
    // EXPECT is used because ASSERT macros return without a value and so cannot stand in a
    // function that returns a UID.
    EXPECT_EQ(session().SaveDocument(document(), DocumentPath(), error), kSuccess) << error;
    return link;
  }
  std::string DocumentPath() const { return (home().path() / "edit.vcdoc").string(); }
};

TEST_F(EditOriginalCommandTest, PrintsThePanelEventWithTheAssetID) {
  const UID link = SaveWithLink(PutAsset("EO42", "edit.jpg", "bytes"));
  // The document is already on disk, so the command can open it by path once the session is gone.
  QuitSession();
  vctest::VchostResult text = vctest::RunVchost({"edit-original", DocumentPath(), std::to_string(link)}, home().path().string());
  ASSERT_EQ(text.exitCode, 0) << text.standardError;
  EXPECT_NE(text.standardOutput.find("idEditOriginal"), std::string::npos) << text.standardOutput;
  EXPECT_NE(text.standardOutput.find("\"EO42\""), std::string::npos) << text.standardOutput;

  vctest::VchostResult json =
      vctest::RunVchost({"--json", "edit-original", DocumentPath(), std::to_string(link)}, home().path().string());
  ASSERT_EQ(json.exitCode, 0) << json.standardError;
  // The parser throws on anything before or after the JSON value, so with --json the report has to
  // be all that standard output holds.
  const nlohmann::json report = nlohmann::json::parse(json.standardOutput);
  EXPECT_EQ(report["link"], link);
  // Stops the test here if there is no event, because indexing an empty array of a const json
  // value is undefined.
  ASSERT_EQ(report["events"].size(), 1u);
  EXPECT_EQ(report["events"][0]["type"], "idEditOriginal");
  EXPECT_EQ(report["events"][0]["data"], "EO42");
  EXPECT_EQ(report["events"][0]["application"], "IDSN");
  EXPECT_TRUE(report["events"][0]["extension"].is_null());
}

// The panel is told which product asks: InDesign unless vchost runs as InCopy.
TEST_F(EditOriginalCommandTest, EventNamesTheProductTheHostRunsAs) {
  const UID link = SaveWithLink(PutAsset("EO44", "edit.jpg", "bytes"));
  QuitSession();
  struct ProductCase {
    std::vector<std::string> options;
    const char* application;
  };
  for (const ProductCase& testCase : {ProductCase{{}, "IDSN"}, ProductCase{{"--product", "indesign"}, "IDSN"},
                                      ProductCase{{"--product", "incopy"}, "AICY"}}) {
    // The product options go in front of the command word, as in "--product incopy --json
    // edit-original DOC LINK".
    std::vector<std::string> arguments = testCase.options;
    for (const std::string& word : {std::string("--json"), std::string("edit-original"), DocumentPath(), std::to_string(link)})
      arguments.push_back(word);
    const vctest::VchostResult result = vctest::RunVchost(arguments, home().path().string());
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(nlohmann::json::parse(result.standardOutput)["events"][0]["application"], testCase.application)
        << testCase.application;
  }
}

TEST_F(EditOriginalCommandTest, ALinkThatIsNotThereOrNotANumberFails) {
  const UID link = SaveWithLink(PutAsset("EO43", "edit.jpg", "bytes"));
  QuitSession();
  // The local name hides the fixture's home(), hence the this-> in its own initialiser.
  const std::string home = this->home().path().string();
  // Exit code 1 stands for a well-formed request whose link or document is not there, 2 for a
  // command line that is wrong in itself: a link that is no number, or none at all. The offset of
  // 1000 leads well away from the one link the test created.
  EXPECT_EQ(vctest::RunVchost({"edit-original", DocumentPath(), std::to_string(link + 1000)}, home).exitCode, 1);
  EXPECT_EQ(vctest::RunVchost({"edit-original", DocumentPath(), "first"}, home).exitCode, 2);
  EXPECT_EQ(vctest::RunVchost({"edit-original", DocumentPath()}, home).exitCode, 2);
  EXPECT_EQ(vctest::RunVchost({"edit-original", DocumentPath() + ".missing", "1"}, home).exitCode, 1);
}

}  // namespace
