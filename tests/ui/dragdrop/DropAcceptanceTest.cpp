// Which drags the layout view takes from another application: Korvex asset
// URIs as text always, web URIs as text and URLs of any kind only with HTML
// linking on, workflow URIs as text never. Refused drags show the host's
// own cursor and change nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "DropTest.h"
#include "FileUtils.h"
#include "IDataBase.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "LinkResourceQuery.h"
#include "StringUtils.h"
#include "VarnelConnectorUIID.h"

namespace {

class DropAcceptanceTest : public DropTest {};

TEST_F(DropAcceptanceTest, TakesWhatTheRulesAllow) {
  const std::string asset = Asset("A1");
  const std::string web = nginx().url() + "/pictures/cat.png";
  const std::string workflow = simulator().HttpBaseURL() + "/workflow/asset/J7/M3/story.indd";
  struct Case {
    const char* name;
    std::string uri;
    PMFlavor flavor;
    bool htmlLinking;
    bool accepted;
  };
  const std::vector<Case> cases{
      {"an asset URI as text, HTML linking on", asset, kTEXTExternalFlavor, true, true},
      {"an asset URI as text, HTML linking off", asset, kTEXTExternalFlavor, false, true},
      {"a web URI as text, HTML linking on", web, kTEXTExternalFlavor, true, true},
      {"a web URI as text, HTML linking off", web, kTEXTExternalFlavor, false, false},
      {"a workflow URI as text, HTML linking on", workflow, kTEXTExternalFlavor, true, false},
      {"a workflow URI as text, HTML linking off", workflow, kTEXTExternalFlavor, false, false},
      {"plain words as text", "a caption, not an address", kTEXTExternalFlavor, true, false},
      {"an asset URL, HTML linking on", asset, kURLExternalFlavor, true, true},
      {"an asset URL, HTML linking off", asset, kURLExternalFlavor, false, false},
      {"a web URL, HTML linking on", web, kURLExternalFlavor, true, true},
      {"a web URL, HTML linking off", web, kURLExternalFlavor, false, false},
      {"a workflow URL, HTML linking on", workflow, kURLExternalFlavor, true, true},
      {"files from the system", "/tmp/photo.tif", kPMSysFileFlavor, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetHTMLLinking(c.htmlLinking);
    const vchost::DragOutcome outcome = Drag(c.uri, c.flavor, PMPoint(300, 400), 1, false);
    EXPECT_EQ(outcome.response.CanAccept() != kFalse, c.accepted);
    if (c.accepted) {
      EXPECT_EQ(outcome.response.flavor, kURLExternalFlavor);
      EXPECT_EQ(outcome.response.priority, 250);
      EXPECT_EQ(outcome.cursor, CursorSpec(kLoadPlaceGunCursor, kPlaceCursorsPlugInID)) << "nothing under the point";
    } else {
      EXPECT_TRUE(outcome.cursor.IsEmpty());
    }
    EXPECT_FALSE(outcome.dropped);
  }
  EXPECT_TRUE(PlaceGunItems().empty());
  EXPECT_TRUE(ItemsOnSpread().empty());
}

TEST_F(DropAcceptanceTest, ARefusedDropChangesNothing) {
  SetHTMLLinking(false);
  const vchost::DragOutcome outcome = Drag(nginx().url() + "/cat.png", kTEXTExternalFlavor, PMPoint(300, 400));
  EXPECT_FALSE(outcome.response.CanAccept());
  EXPECT_FALSE(outcome.dropped);
  EXPECT_TRUE(PlaceGunItems().empty());
  EXPECT_EQ(UndoSteps(), 0);
}

// The handler of dropped files learns where files a drop writes go: beside
// the saved document, else in the application's folder.
TEST_F(DropAcceptanceTest, TheFileHandlerGetsTheFolderOfTheSavedDocument) {
  IDFile application;
  ASSERT_TRUE(FileUtils::GetAppFolder(application));
  vchost::DragOutcome outcome = Drag(Asset("unsaved"), kTEXTExternalFlavor, PMPoint(300, 400));
  ASSERT_TRUE(outcome.dropped);
  EXPECT_EQ(outcome.fileDropFolder, application.GetPath());

  const std::filesystem::path folder = home().path() / "layouts";
  std::filesystem::create_directories(folder);
  std::string error;
  ASSERT_EQ(session().SaveDocument(document(), (folder / "Saved.vcdoc").string(), error), kSuccess) << error;
  outcome = Drag(Asset("saved"), kTEXTExternalFlavor, PMPoint(300, 400));
  ASSERT_TRUE(outcome.dropped);
  EXPECT_EQ(outcome.fileDropFolder, folder.string());
}

// Text of several lines, as text or as a URL (browsers put a title on the
// line after the address): its first line is the URI, and the drop is made
// only when that line is an http or https URI. No line break ever reaches a
// link's address.
TEST_F(DropAcceptanceTest, TextOfSeveralLinesDropsTheURIOfItsFirstLine) {
  SetHTMLLinking(true);
  int number = 0;
  for (const PMFlavor flavor : {kTEXTExternalFlavor, kURLExternalFlavor}) {
    SCOPED_TRACE(flavor == kTEXTExternalFlavor ? "text" : "url");
    const std::string first = Asset(Numbered("L", ++number));
    const std::string second = Asset(Numbered("L", ++number));
    for (const char* lineBreak : {"\r\n", "\n"}) {
      std::vector<Decided> decided;
      const std::size_t gunBefore = PlaceGunItems().size();
      const vchost::DragOutcome outcome =
          Drag(first + lineBreak + second, flavor, PMPoint(300, 400), 1, true, &decided);
      ASSERT_TRUE(outcome.response.CanAccept());
      EXPECT_EQ(outcome.dropResult, kSuccess);
      ASSERT_EQ(decided.size(), 1U);
      EXPECT_EQ(decided[0].uri, first);
      EXPECT_EQ(PlaceGunItems().size(), gunBefore + 1) << "the first line's asset is placed";
    }
    // The first line is no URI: nothing is dropped, whatever follows.
    std::vector<Decided> decided;
    std::vector<vchost::ScheduledCommandFailure> failures;
    const int32 steps = UndoSteps();
    const vchost::DragOutcome refused =
        Drag("a caption\r\n" + first, flavor, PMPoint(300, 400), 1, true, &decided, &failures);
    EXPECT_TRUE(decided.empty());
    EXPECT_TRUE(failures.empty());
    EXPECT_NE(refused.dropResult, kSuccess);
    EXPECT_EQ(UndoSteps(), steps) << "nothing changed";
    if (flavor == kTEXTExternalFlavor) {
      EXPECT_FALSE(refused.response.CanAccept()) << "text is looked at while it is dragged";
    }
  }
  InterfacePtr<ILinkManager> manager(document(), document()->GetRootUID(), UseDefaultIID());
  UIDList resources(document());
  manager->QueryResources(LinkResourceQuery(), resources);
  EXPECT_EQ(resources.Length(), 2) << "one resource for each flavor's first line, dropped twice";
  for (UID uid : resources.UIDs()) {
    InterfacePtr<ILinkResource> resource(document(), uid, UseDefaultIID());
    ASSERT_TRUE(resource);
    std::string uri;
    StringUtils::ConvertWideStringToUTF8(resource->GetURI().GetURI(), uri);
    EXPECT_EQ(uri.find_first_of("\r\n"), std::string::npos) << uri;
  }
}

// Without the model plug-in there is no way to tell an asset URI: the
// UI plug-in loads, and the view takes no drag.
class DropWithoutModelTest : public vctest::HostTest {
 protected:
  std::string PlugInsFolder() const override { return MakePlugInsFolder({vctest::ProductPlugIn("VarnelConnectorUI.so")}); }
};

TEST_F(DropWithoutModelTest, EveryDragIsRefused) {
  StartSession();
  ASSERT_EQ(session().PlugIns().size(), 1U);
  ASSERT_TRUE(session().PlugIns()[0].loaded) << session().PlugIns()[0].refusal;
  IDataBase* document = session().NewDocument().GetDataBase();
  for (PMFlavor flavor : {kTEXTExternalFlavor, kURLExternalFlavor}) {
    vchost::DraggedItem item;
    item.flavors.emplace_back(flavor, "https://dam.example.test/v4/media/A1/photo.tif");
    const vchost::DragOutcome outcome = vchost::DragAndDrop::Drag(document, PMPoint(100, 100), {item}, true);
    EXPECT_FALSE(outcome.response.CanAccept()) << flavor;
    EXPECT_FALSE(outcome.dropped);
  }
  session().CloseDocument(document);
}

}  // namespace
