// Placing by script ('ePHL') into a document through the host's import, with
// a real web server serving the assets.
#include <gtest/gtest.h>

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IFramePlacement.h"
#include "IImportResourceCmdData.h"
#include "ILayerList.h"
#include "ILayoutView.h"
#include "ILayoutViewList.h"
#include "INewFrameCmdData.h"
#include "IPlaceGun.h"
#include "ISelectionManager.h"
#include "ISelectionUtils.h"
#include "ISession.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "ITextFrame.h"
#include "ITextModel.h"
#include "LayoutIDs.h"
#include "UtilsBoss.h"
#include "HostFixture.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "IImportPreference.h"
#include "ILinkManager.h"
#include "InterfacePtr.h"
#include "ScriptErrors.h"
#include "ScriptTestSupport.h"
#include "vctest/NginxServer.h"

namespace scripting_test {
namespace {

class ScriptPlaceTest : public ScriptDocumentTest {
 protected:
  vchost::ScriptResult Place(const vchost::Scripting::Parameters& parameters) {
    return vchost::Scripting::Call(vchost::Scripting::Document(document_), Code("ePHL"), parameters);
  }
  int32 LinkCount() {
    InterfacePtr<ILinkManager> links(document_, document_->GetRootUID(), UseDefaultIID());
    return links->GetLinkCount();
  }
  // A text frame holding `story` on the first spread.
  UID AddTextFrame(const std::string& story) {
    InterfacePtr<ILayerList> layers(document_, document_->GetRootUID(), UseDefaultIID());
    InterfacePtr<ISpreadList> spreads(document_, document_->GetRootUID(), UseDefaultIID());
    InterfacePtr<ISpread> spread(document_, spreads ? spreads->GetNthSpreadUID(0) : kInvalidUID, UseDefaultIID());
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kNewFrameCmdBoss));
    InterfacePtr<INewFrameCmdData> data(command, UseDefaultIID());
    if (!layers || !spread || !data) return kInvalidUID;
    data->Set(IFramePlacement::kTextFrame, UIDRef(document_, spread->GetSpreadLayer(layers->GetActiveLayer())),
              PMRect(100, 100, 400, 200), WideString(story));
    EXPECT_EQ(CmdUtils::ProcessCommand(command), kSuccess);
    return data->GetFrame();
  }
  void SelectText(UID frame, int32 start, int32 end) {
    InterfacePtr<ILayoutViewList> views(GetExecutionContextSession(), UseDefaultIID());
    InterfacePtr<ILayoutView> view(views ? views->QueryLayoutView(document_) : nullptr);
    InterfacePtr<ISelectionUtils> utilities(UtilsBoss::QueryUtils<ISelectionUtils>());
    InterfacePtr<ISelectionManager> selection(utilities ? utilities->QueryViewSelectionManager(view) : nullptr);
    ASSERT_TRUE(selection);
    ASSERT_EQ(selection->SelectText(UIDRef(document_, frame), start, end), kSuccess);
  }
  // The place gun loaded with `uri`, as the host's place-gun import leaves it.
  void LoadPlaceGun(const std::string& uri) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kImportAndLoadPlaceGunCmdBoss));
    InterfacePtr<IImportResourceCmdData> data(command, UseDefaultIID());
    ASSERT_TRUE(data);
    data->Set(document_, URI(WideString(uri)), 1, 0, 0, kFalse, 0);
    ASSERT_EQ(CmdUtils::ProcessCommand(command), kSuccess) << ErrorUtils::PMGetGlobalErrorString().GetUTF8String();
    InterfacePtr<IPlaceGun> gun(document_, document_->GetRootUID(), UseDefaultIID());
    ASSERT_TRUE(gun && gun->IsLoaded());
  }
  std::u16string StoryOf(UID frame) {
    InterfacePtr<ITextFrame> text(document_, frame, UseDefaultIID());
    InterfacePtr<ITextModel> model(document_, text ? text->GetStory() : kInvalidUID, UseDefaultIID());
    return model ? model->GetText().u16() : u"<no story>";
  }
  InterfacePtr<IImportPreference> ImportPreference() {
    InterfacePtr<IDocument> root(document_, document_->GetRootUID(), UseDefaultIID());
    return InterfacePtr<IImportPreference>(root->GetDocWorkSpace(), UseDefaultIID());
  }
};

TEST_F(ScriptPlaceTest, TwoURIsArePlacedWhateverTheReplaceFlagSays) {
  vctest::NginxServer web;
  web.writeDocument("one.jpg", std::string(1000, '1'));
  web.writeDocument("two.png", std::string(2000, '2'));
  vchost::ScriptResult placed =
      Place({{Code("pURL"), Text(web.url() + "/one.jpg " + web.url() + "/two.png")}, {Code("pRS "), Flag(true)}});
  EXPECT_EQ(placed.code, kSuccess) << placed.message;
  EXPECT_EQ(LinkCount(), 2);
}

// Placing one URI with replace into a text selection replaces the selected
// text only while the place gun is empty: with items loaded the place puts
// the asset in beside the text and leaves the text alone.
TEST_F(ScriptPlaceTest, ReplacingTakesTheSelectedTextOnlyWhileThePlaceGunIsEmpty) {
  vctest::NginxServer web;
  web.writeDocument("photo.jpg", std::string(500, 'p'));
  web.writeDocument("loaded.png", std::string(300, 'l'));
  const struct {
    const char* name;
    bool gunLoaded;
    std::u16string story;  // after the place
  } cases[] = {
      {"the place gun is empty", false, std::u16string(1, ITextModel::kAnchorCharacter) + u" world"},
      {"the place gun is loaded", true, std::u16string(1, ITextModel::kAnchorCharacter) + u"Hello world"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const UID frame = AddTextFrame("Hello world");
    ASSERT_NE(frame, kInvalidUID);
    if (test.gunLoaded) LoadPlaceGun(web.url() + "/loaded.png");
    SelectText(frame, 0, 5);  // "Hello"
    const vchost::ScriptResult placed = Place({{Code("pURL"), Text(web.url() + "/photo.jpg")}, {Code("pRS "), Flag(true)}});
    EXPECT_EQ(placed.code, kSuccess) << placed.message;
    EXPECT_EQ(StoryOf(frame), test.story);
  }
}

TEST_F(ScriptPlaceTest, FailedImportShowsItsErrorAndAnswersTheLastURIsCode) {
  vctest::NginxServer web;
  web.writeDocument("there.jpg", std::string(100, 't'));
  vchost::Alerts::ClearRecorded();
  vchost::ScriptResult failed = Place({{Code("pURL"), Text(web.url() + "/missing.jpg " + web.url() + "/there.jpg")}});
  EXPECT_EQ(failed.code, kSuccess) << "the last URI was placed";
  EXPECT_EQ(LinkCount(), 1);
  std::vector<vchost::Alerts::Record> alerts = vchost::Alerts::Recorded();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].kind, "error");
  EXPECT_FALSE(alerts[0].message.empty());

  vchost::ScriptResult last = Place({{Code("pURL"), Text(web.url() + "/there.jpg " + web.url() + "/missing.jpg")}});
  EXPECT_NE(last.code, kSuccess);
  EXPECT_EQ(vchost::Alerts::Recorded().size(), 2u);
}

TEST_F(ScriptPlaceTest, EmptyURLPlacesNothingAndSetsTheImportPreferenceBack) {
  const bool16 before = ImportPreference()->Get();
  EXPECT_EQ(Place({{Code("pURL"), Text("")}, {Code("crlk"), Flag(before == kFalse)}}).code, kSuccess);
  EXPECT_EQ(LinkCount(), 0);
  EXPECT_EQ(ImportPreference()->Get(), before);
  EXPECT_EQ(CmdUtils::UndoStepCount(document_), 1) << "changed for the place and set back, in the place's step";
}

TEST_F(ScriptPlaceTest, OneUndoTakesThePlacingAwayAndLeavesThePreference) {
  vctest::NginxServer web;
  web.writeDocument("one.jpg", std::string(1000, '1'));
  const bool16 before = ImportPreference()->Get();
  vchost::ScriptResult placed = Place({{Code("pURL"), Text(web.url() + "/one.jpg")}, {Code("crlk"), Flag(before == kFalse)}});
  ASSERT_EQ(placed.code, kSuccess) << placed.message;
  EXPECT_EQ(LinkCount(), 1);
  EXPECT_EQ(ImportPreference()->Get(), before);
  EXPECT_EQ(CmdUtils::UndoStepCount(document_), 1);

  ASSERT_EQ(CmdUtils::UndoLast(document_), kSuccess);
  EXPECT_EQ(LinkCount(), 0) << "the undo took the placing away";
  EXPECT_EQ(ImportPreference()->Get(), before) << "and left the preference as it was";
  ASSERT_EQ(CmdUtils::RedoLast(document_), kSuccess);
  EXPECT_EQ(LinkCount(), 1);
  EXPECT_EQ(ImportPreference()->Get(), before);
}

TEST_F(ScriptPlaceTest, AnEmptyItemInTheListIsReportedAndNothingPlaced) {
  vctest::NginxServer web;
  web.writeDocument("one.jpg", std::string(1000, '1'));
  const std::string one = web.url() + "/one.jpg";
  const struct {
    std::string urls;
    int item;
  } cases[] = {{one + "  " + one, 2}, {" " + one, 1}, {one + " ", 2}, {one + " " + one + "  ", 3}, {" ", 1}};
  const bool16 before = ImportPreference()->Get();
  for (const auto& test : cases) {
    SCOPED_TRACE("\"" + test.urls + "\"");
    vchost::ScriptResult refused = Place({{Code("pURL"), Text(test.urls)}, {Code("crlk"), Flag(before == kFalse)}});
    EXPECT_EQ(refused.code, kScriptInvalidParameterError);
    EXPECT_NE(refused.message.find("item " + std::to_string(test.item) + " is empty"), std::string::npos) << refused.message;
    EXPECT_EQ(LinkCount(), 0);
    EXPECT_EQ(ImportPreference()->Get(), before);
    EXPECT_EQ(CmdUtils::UndoStepCount(document_), 0);
  }
}

TEST_F(ScriptPlaceTest, UnchangedImportPreferenceIsNotTouched) {
  EXPECT_EQ(Place({{Code("pURL"), Text("")}, {Code("crlk"), Flag(ImportPreference()->Get() != kFalse)}}).code, kSuccess);
  EXPECT_EQ(CmdUtils::UndoStepCount(document_), 0);
}

TEST_F(ScriptPlaceTest, ParametersAreChecked) {
  EXPECT_EQ(Place({}).code, kScriptMissingParameterError);
  EXPECT_EQ(Place({{Code("pURL"), Int(1)}}).code, kScriptConvertError);
  EXPECT_EQ(Place({{Code("pURL"), Text("")}, {Code("imot"), Text("yes")}}).code, kScriptConvertError);
  EXPECT_EQ(vchost::Scripting::Call(vchost::Scripting::Application(), Code("ePHL"), {}).code,
            kScriptMethodNotSupportedError);
}

}  // namespace
}  // namespace scripting_test
