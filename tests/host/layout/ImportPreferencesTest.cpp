// The document's import preference and its command, and the session's place
// preferences reached through the preference registry.
#include <gtest/gtest.h>

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IBoolData.h"
#include "ICommand.h"
#include "IImportPreference.h"
#include "IPMUnknownData.h"
#include "IPlacePrefs.h"
#include "IPreferenceRegistry.h"
#include "ISession.h"
#include "LayoutFixture.h"
#include "Preferences.h"

namespace {

using vctest::LayoutTest;

// Checks two settings that live in different places. The import preference hangs on a document's
// root object and is changed by a command, so it takes part in undo; the place preferences belong
// to the session, are set directly and must outlast a restart. The helpers fetch each object anew:
// DocumentPreference from the document's root, SessionPlacePrefs through the session's registry.
// SetPreference fills in the command's two data interfaces before processing it.
InterfacePtr<IImportPreference> DocumentPreference(IDataBase* document) {
  InterfacePtr<IPMUnknown> root(document, document->GetRootUID(), IID_IUNKNOWN);
  return InterfacePtr<IImportPreference>(QueryPreferences<IImportPreference>(root));
}

// Processes the host's command 627 for `preference` (may be null) and `value`.
ErrorCode SetPreference(IPMUnknown* preference, bool16 value) {
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kSetImportPreferenceCmdBoss));
  InterfacePtr<IPMUnknownData> object(command, UseDefaultIID());
  InterfacePtr<IBoolData> data(command, UseDefaultIID());
  if (!object || !data) return kFailure;
  object->SetPMUnknown(preference);
  data->Set(value);
  const ErrorCode result = CmdUtils::ProcessCommand(command);
  // The error code is global, so a refused command would otherwise affect what runs next. The
  // result is already saved in a local at this point.
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
  return result;
}

InterfacePtr<IPlacePrefs> SessionPlacePrefs() {
  InterfacePtr<IPreferenceRegistry> registry(GetExecutionContextSession(), UseDefaultIID());
  // An empty pointer tells the caller that there is nothing to ask, which the tests assert on.
  if (!registry) return {};
  InterfacePtr<IPMUnknown> object(registry->QueryPreferenceObject(kPlacePrefsObjectID));
  return InterfacePtr<IPlacePrefs>(object, UseDefaultIID());
}

TEST_F(LayoutTest, ImportPreferenceIsTheDocumentsAndOnlyItsCommandChangesItUndoably) {
  InterfacePtr<IImportPreference> preference = DocumentPreference(document_);
  ASSERT_TRUE(preference);
  EXPECT_EQ(preference->Get(), kFalse) << "new documents start with false";
  InterfacePtr<IImportPreference> sessionWide(QueryPreferences<IImportPreference>(nullptr));
  EXPECT_FALSE(sessionWide) << "the preference is a document's";

  ASSERT_EQ(SetPreference(preference, kTrue), kSuccess);
  EXPECT_EQ(preference->Get(), kTrue);
  EXPECT_EQ(CmdUtils::UndoStepCount(document_), 1) << "the step belongs to the document";
  // The pointer fetched at the start is used throughout: undo and redo change the value within the
  // same object, so it need not be fetched again.
  ASSERT_EQ(CmdUtils::UndoLast(document_), kSuccess);
  EXPECT_EQ(preference->Get(), kFalse);
  ASSERT_EQ(CmdUtils::RedoLast(document_), kSuccess);
  EXPECT_EQ(preference->Get(), kTrue);
}

TEST_F(LayoutTest, ImportPreferenceCommandWithoutAPreferenceObjectFails) {
  InterfacePtr<IImportPreference> preference = DocumentPreference(document_);
  // A real object that lacks the import preference interface. The command has to refuse it just as
  // it refuses null, and the document's own value must stay as it was.
  InterfacePtr<IPMUnknown> notAPreference(GetExecutionContextSession(), IID_IUNKNOWN);
  EXPECT_EQ(SetPreference(nullptr, kTrue), kFailure);
  EXPECT_EQ(SetPreference(notAPreference, kTrue), kFailure);
  EXPECT_EQ(preference->Get(), kFalse);
}

TEST_F(LayoutTest, PlacePrefsAreHandedOutByTheirIDAndSurviveARestart) {
  {
    InterfacePtr<IPreferenceRegistry> registry(GetExecutionContextSession(), UseDefaultIID());
    ASSERT_TRUE(registry);
    // The registry goes by object ID. The interface ID of the same preferences is a different key
    // and finds nothing.
    InterfacePtr<IPMUnknown> other(registry->QueryPreferenceObject(IID_IPLACEPREFS));
    EXPECT_FALSE(other) << "only the place preferences are registered";
  }
  InterfacePtr<IPlacePrefs> prefs = SessionPlacePrefs();
  ASSERT_TRUE(prefs);
  // Four different values, so that fields stored or read back in the wrong order show up.
  prefs->SetPlacementFlag1(1);
  prefs->SetPlacementFlag2(2);
  prefs->SetReplaceSelected(3);
  prefs->SetPlacementOptions(4);
  // Let go before the restart, because the object belongs to the session that is about to end. It
  // is then fetched from the new one.
  prefs.reset();
  RestartSession();
  prefs = SessionPlacePrefs();
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->GetPlacementFlag1(), 1);
  EXPECT_EQ(prefs->GetPlacementFlag2(), 2);
  EXPECT_EQ(prefs->GetReplaceSelected(), 3);
  EXPECT_EQ(prefs->GetPlacementOptions(), 4);
}

}  // namespace
