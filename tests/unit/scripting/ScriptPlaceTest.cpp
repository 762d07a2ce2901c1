// Placing by script ('ePHL') into a document through the host's import, with
// a real web server serving the assets.
#include <gtest/gtest.h>

#include "CmdUtils.h"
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
  // Returns the result without checking it, so that the tests for refused calls can use it as
  // well.
  vchost::ScriptResult Place(const vchost::Scripting::Parameters& parameters) {
    return vchost::Scripting::Call(vchost::Scripting::Document(document_), Code("ePHL"), parameters);
  }
  // Asks the link manager at the document's root anew at each call, so the count can be compared
  // before and after an undo or redo.
  int32 LinkCount() {
    InterfacePtr<ILinkManager> links(document_, document_->GetRootUID(), UseDefaultIID());
    return links->GetLinkCount();
  }
  // The preference sits on the document's workspace, not on its root, hence the two steps.
  InterfacePtr<IImportPreference> ImportPreference() {
    InterfacePtr<IDocument> root(document_, document_->GetRootUID(), UseDefaultIID());
    return InterfacePtr<IImportPreference>(root->GetDocWorkSpace(), UseDefaultIID());
  }
};

TEST_F(ScriptPlaceTest, TwoURIsArePlacedWhateverTheReplaceFlagSays) {
  vctest::NginxServer web;
  web.writeDocument("one.jpg", std::string(1000, '1'));
  web.writeDocument("two.png", std::string(2000, '2'));
  // One text parameter carries both URIs, parted by a single space.
  vchost::ScriptResult placed =
      Place({{Code("pURL"), Text(web.url() + "/one.jpg " + web.url() + "/two.png")}, {Code("pRS "), Flag(true)}});
  EXPECT_EQ(placed.code, kSuccess) << placed.message;
  EXPECT_EQ(LinkCount(), 2);
}

TEST_F(ScriptPlaceTest, FailedImportShowsItsErrorAndAnswersTheLastURIsCode) {
  vctest::NginxServer web;
  web.writeDocument("there.jpg", std::string(100, 't'));
  // Clears earlier alerts, so that the counts below cover these two calls alone.
  vchost::Alerts::ClearRecorded();
  vchost::ScriptResult failed = Place({{Code("pURL"), Text(web.url() + "/missing.jpg " + web.url() + "/there.jpg")}});
  EXPECT_EQ(failed.code, kSuccess) << "the last URI was placed";
  EXPECT_EQ(LinkCount(), 1);
  std::vector<vchost::Alerts::Record> alerts = vchost::Alerts::Recorded();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].kind, "error");
  EXPECT_FALSE(alerts[0].message.empty());

  // The same two URIs in the other order: now the missing one comes last and its code is the
  // answer.
  vchost::ScriptResult last = Place({{Code("pURL"), Text(web.url() + "/there.jpg " + web.url() + "/missing.jpg")}});
  EXPECT_NE(last.code, kSuccess);
  // The record was not cleared between the calls, so this is one alert from each.
  EXPECT_EQ(vchost::Alerts::Recorded().size(), 2u);
}

TEST_F(ScriptPlaceTest, EmptyURLPlacesNothingAndSetsTheImportPreferenceBack) {
  const bool16 before = ImportPreference()->Get();
  // `before == kFalse` is the opposite of the present setting, so the call has to change the
  // preference. With a flag equal to `before`, the check that it was set back would prove nothing.
  EXPECT_EQ(Place({{Code("pURL"), Text("")}, {Code("crlk"), Flag(before == kFalse)}}).code, kSuccess);
  EXPECT_EQ(LinkCount(), 0);
  EXPECT_EQ(ImportPreference()->Get(), before);
  EXPECT_EQ(CmdUtils::UndoStepCount(document_), 1) << "changed for the place and set back, in the place's step";
}

TEST_F(ScriptPlaceTest, OneUndoTakesThePlacingAwayAndLeavesThePreference) {
  vctest::NginxServer web;
  web.writeDocument("one.jpg", std::string(1000, '1'));
  const bool16 before = ImportPreference()->Get();
  // The flag again differs from the present setting, so the single step counted below covers the
  // change of preference and its return as well as the placing.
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
  // Items count from 1, and each single space parts two of them. A URI, two spaces and a URI give
  // three items with the second empty. Two URIs with two spaces after them give four, of which the
  // first empty one, 3, is reported. A lone space gives two empty items, so 1 is reported, whereas
  // a wholly empty text is accepted and places nothing.
  const struct {
    std::string urls;
    int item;
  } cases[] = {{one + "  " + one, 2}, {" " + one, 1}, {one + " ", 2}, {one + " " + one + "  ", 3}, {" ", 1}};
  // Read once for all cases, since a refused call must leave the preference alone. The cases share
  // one document, so a link or undo step left by one would fail the later ones too.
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

// The counterpart of the empty URL test: there the flag differs from the setting and one undo step
// results, here it equals the setting and there must be none.
TEST_F(ScriptPlaceTest, UnchangedImportPreferenceIsNotTouched) {
  EXPECT_EQ(Place({{Code("pURL"), Text("")}, {Code("crlk"), Flag(ImportPreference()->Get() != kFalse)}}).code, kSuccess);
  EXPECT_EQ(CmdUtils::UndoStepCount(document_), 0);
}

// In turn: the required parameter left out, the same one with a wrong type, an optional one with a
// wrong type beside a valid URL, and the event sent to the application instead of a document.
TEST_F(ScriptPlaceTest, ParametersAreChecked) {
  EXPECT_EQ(Place({}).code, kScriptMissingParameterError);
  EXPECT_EQ(Place({{Code("pURL"), Int(1)}}).code, kScriptConvertError);
  EXPECT_EQ(Place({{Code("pURL"), Text("")}, {Code("imot"), Text("yes")}}).code, kScriptConvertError);
  EXPECT_EQ(vchost::Scripting::Call(vchost::Scripting::Application(), Code("ePHL"), {}).code,
            kScriptMethodNotSupportedError);
}

}  // namespace
}  // namespace scripting_test
