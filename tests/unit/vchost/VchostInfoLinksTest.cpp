// vchost info on a document with links: each link resource with its URI,
// state and links, and the document's own link-resolution preference.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "HostFixture.h"
#include "IDataBase.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "InterfacePtr.h"
#include "URI.h"
#include "VchostRun.h"
#include "WideString.h"

namespace {

// Checks what the info command prints about links, using documents made in two ways. The first
// test builds its document inside the test process through the host's interfaces, which lets it
// choose the state of a resource, then saves it and ends the session before vchost opens the file.
// The second makes its document with vchost itself, between two changes of the session preference.
// In both, the file on disk and the shared home folder are all that passes between the processes.
class VchostInfoLinksTest : public vctest::HostTest {
 protected:
  // Saves a document holding one resource of `uri` with two links, made in a
  // session of this process, and returns its path.
  std::string SaveDocumentWithLinks(const std::string& uri) {
    StartSession();
    UIDRef document = session().NewDocument();
    {
      // The braces end the life of both interface pointers before the document is saved and closed
      // below.
      InterfacePtr<ILinkManager> manager(document, UseDefaultIID());
      EXPECT_TRUE(manager);
      // The empty path returned here stops the test at its ASSERT_FALSE(path.empty()).
      if (!manager) return {};
      const UID resource = manager->CreateResource(URI{WideString(uri)});
      InterfacePtr<ILinkResource> link(document.GetDataBase(), resource, UseDefaultIID());
      // Info must print this state as "out of date", so the test can tell that the state was saved
      // with the document.
      if (link) link->SetState(ILinkResource::kOutOfDate);
      // Two links to the same resource: the report must show one entry with two links under it,
      // not two entries.
      manager->CreateLink(resource);
      manager->CreateLink(resource);
    }
    const std::string path = (home().path() / "links.vcdoc").string();
    std::string error;
    EXPECT_EQ(session().SaveDocument(document.GetDataBase(), path, error), kSuccess) << error;
    session().CloseDocument(document.GetDataBase());
    QuitSession();
    return path;
  }
};

TEST_F(VchostInfoLinksTest, ShowsLinksAndTheDocumentsLinkResolution) {
  const std::string path = SaveDocumentWithLinks("https://dam.test/api/v4/media/A1/x.tif");
  ASSERT_FALSE(path.empty());
  vctest::VchostResult result = vctest::RunVchost({"--json", "info", path}, home().path().string());
  ASSERT_EQ(result.exitCode, 0) << result.standardError;
  const nlohmann::json report = nlohmann::json::parse(result.standardOutput);
  // No preference was set in this home, so "low" is the default that the new document took over.
  EXPECT_EQ(report["link_resolution"]["name"], "low");
  ASSERT_EQ(report["links"].size(), 1u) << report["links"].dump();
  EXPECT_EQ(report["links"][0]["uri"], "https://dam.test/api/v4/media/A1/x.tif");
  EXPECT_EQ(report["links"][0]["state"], "out of date");
  EXPECT_EQ(report["links"][0]["links"].size(), 2u);

  vctest::VchostResult text = vctest::RunVchost({"info", path}, home().path().string());
  EXPECT_NE(text.standardOutput.find("link resolution: low"), std::string::npos) << text.standardOutput;
  EXPECT_NE(text.standardOutput.find("https://dam.test/api/v4/media/A1/x.tif (out of date), 2 link(s)"),
            std::string::npos)
      << text.standardOutput;
}

// A document made after the session preference changed carries the new one.
TEST_F(VchostInfoLinksTest, ADocumentKeepsThePreferenceItWasMadeWith) {
  const std::string path = (home().path() / "high.vcdoc").string();
  // The order matters: the preference is high while the document is made and low again when info
  // runs. A report that took the session's preference instead of the document's would show low.
  ASSERT_EQ(vctest::RunVchost({"prefs", "link-resolution", "high"}, home().path().string()).exitCode, 0);
  ASSERT_EQ(vctest::RunVchost({"new", path}, home().path().string()).exitCode, 0);
  ASSERT_EQ(vctest::RunVchost({"prefs", "link-resolution", "low"}, home().path().string()).exitCode, 0);
  vctest::VchostResult result = vctest::RunVchost({"--json", "info", path}, home().path().string());
  ASSERT_EQ(result.exitCode, 0) << result.standardError;
  const nlohmann::json report = nlohmann::json::parse(result.standardOutput);
  // 1 stands for high here, the preference in force when the document was made.
  EXPECT_EQ(report["link_resolution"]["value"], 1);
  EXPECT_TRUE(report["links"].empty());
}

}  // namespace
