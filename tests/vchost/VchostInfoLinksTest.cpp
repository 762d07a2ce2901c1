// vchost info on a document with links: each link resource with its URI,
// state and links, and the document's own link-resolution preference.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Builds documents inside this process through the host's own interfaces, saves them, and checks
// what vchost info and vchost links print about the files. The order is fixed: start the session,
// fill the document, save and close it, quit the session, and only then run the program, which
// knows the document from its file alone. The last test needs no session here, because it makes
// its document with vchost commands.
class VchostInfoLinksTest : public vctest::HostTest {
 protected:
  // Saves a document holding one resource of `uri` with two links, made in a
  // session of this process, and returns its path.
  std::string SaveDocumentWithLinks(const std::string& uri) {
    StartSession();
    UIDRef document = session().NewDocument();
    {
      // The block around this pointer ends before the document is saved and closed, so no
      // interface of the document is still held by then.
      InterfacePtr<ILinkManager> manager(document, UseDefaultIID());
      EXPECT_TRUE(manager);
      // An empty path tells the caller that there is no document; the test asserts on it before it
      // runs vchost.
      if (!manager) return {};
      const UID resource = manager->CreateResource(URI{WideString(uri)});
      InterfacePtr<ILinkResource> link(document.GetDataBase(), resource, UseDefaultIID());
      if (link) link->SetState(ILinkResource::kOutOfDate);
      // Two links on one resource must come out as one entry with two links, not as two entries.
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
  // Without the extra arguments parse throws on output that is not JSON, which GoogleTest reports
  // as a failure of this test.
  const nlohmann::json report = nlohmann::json::parse(result.standardOutput);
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

// links --json prints its rows one by one, laid out exactly as the whole
// report printed at once: the same text a JSON library writes for it.
TEST_F(VchostInfoLinksTest, LinksJsonIsTheWholeReportLaidOutAtOnceInLinkOrder) {
  StartSession();
  std::vector<UID> made;
  // Closes the document after saving it, so a UIDRef given to it must not be used again.
  const auto save = [this](const UIDRef& document, const std::string& name) {
    const std::string path = (home().path() / name).string();
    std::string error;
    EXPECT_EQ(session().SaveDocument(document.GetDataBase(), path, error), kSuccess) << error;
    session().CloseDocument(document.GetDataBase());
    return path;
  };
  const std::string empty = save(session().NewDocument(), "empty.vcdoc");
  UIDRef document = session().NewDocument();
  {
    InterfacePtr<ILinkManager> manager(document, UseDefaultIID());
    ASSERT_TRUE(manager);
    // Links made in an order other than their resources'.
    const UID first = manager->CreateResource(URI{WideString("https://dam.test/api/v4/media/A1/x.tif")});
    const UID second = manager->CreateResource(URI{WideString("https://www.example.test/b%C3%A4d.png")});
    // The second resource is linked first and once more at the end. A list sorted or grouped by
    // resource would therefore differ from the order kept in made.
    for (UID resource : {second, first, second}) made.push_back(manager->CreateLink(resource));
  }
  const std::string full = save(document, "full.vcdoc");
  QuitSession();

  for (const std::string& path : {empty, full}) {
    SCOPED_TRACE(path);
    const vctest::VchostResult result = vctest::RunVchost({"--json", "links", path}, home().path().string());
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    const nlohmann::json report = nlohmann::json::parse(result.standardOutput, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << result.standardOutput;
    // The parsed report is written again with an indent of two and compared as text. The library
    // keeps object keys sorted, so the program has to print its keys in alphabetical order too,
    // and an empty list must match the library's form as well.
    EXPECT_EQ(result.standardOutput, report.dump(2) + "\n");
    std::vector<UID> listed;
    for (const nlohmann::json& row : report["links"]) listed.push_back(row["link"].get<UID>());
    EXPECT_EQ(listed, path == empty ? std::vector<UID>{} : made);
  }
  const vctest::VchostResult none = vctest::RunVchost({"links", empty}, home().path().string());
  EXPECT_EQ(none.standardOutput, "No links.\n");
}

// A document made after the session preference changed carries the new one.
TEST_F(VchostInfoLinksTest, ADocumentKeepsThePreferenceItWasMadeWith) {
  const std::string path = (home().path() / "high.vcdoc").string();
  ASSERT_EQ(vctest::RunVchost({"prefs", "link-resolution", "high"}, home().path().string()).exitCode, 0);
  ASSERT_EQ(vctest::RunVchost({"new", path}, home().path().string()).exitCode, 0);
  // Setting the session back to low after the document was made separates the two preferences: if
  // info showed the session's value, it could not report the 1 that stands for high.
  ASSERT_EQ(vctest::RunVchost({"prefs", "link-resolution", "low"}, home().path().string()).exitCode, 0);
  vctest::VchostResult result = vctest::RunVchost({"--json", "info", path}, home().path().string());
  ASSERT_EQ(result.exitCode, 0) << result.standardError;
  const nlohmann::json report = nlohmann::json::parse(result.standardOutput);
  EXPECT_EQ(report["link_resolution"]["value"], 1);
  EXPECT_TRUE(report["links"].empty());
}

}  // namespace
