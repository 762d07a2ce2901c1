/*
 * Switches a document preference for the life of an object. The constructor runs the command only
 * when the current value differs and records its success in `changed_`; without that mark the
 * destructor does nothing. Each looks the preference up anew through the document, so no reference
 * to it is held in between.
 */
#include "scripting/DocumentImportPreference.h"

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IBoolData.h"
#include "ICommand.h"
#include "IImportPreference.h"
#include "IPMUnknownData.h"
#include "InterfacePtr.h"
#include "IDocument.h"

namespace vc_script {
namespace {

// The document's import preference, on the workspace that holds its preferences.
InterfacePtr<IImportPreference> DocumentPreference(const IPMUnknown* document) {
  InterfacePtr<IDocument> root(document, UseDefaultIID());
  if (!root) return {};
  return InterfacePtr<IImportPreference>(root->GetDocWorkSpace(), UseDefaultIID());
}

ErrorCode SetImportPreference(IImportPreference* preference, bool16 value) {
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kSetImportPreferenceCmdBoss));
  InterfacePtr<IPMUnknownData> target(command, UseDefaultIID());
  InterfacePtr<IBoolData> data(command, UseDefaultIID());
  if (!target || !data) return kFailure;
  target->SetPMUnknown(preference);
  data->Set(value);
  return CmdUtils::ProcessCommand(command);
}

}  // namespace

DocumentImportPreference::DocumentImportPreference(const IPMUnknown* document, bool16 wanted)
    : document_(document), wanted_(wanted ? kTrue : kFalse) {
  InterfacePtr<IImportPreference> preference = DocumentPreference(document_);
  // Both sides are reduced to kTrue or kFalse, so values are compared by truth.
  if (!preference || (preference->Get() ? kTrue : kFalse) == wanted_) return;
  changed_ = SetImportPreference(preference, wanted_) == kSuccess;
  // Clears the error of a failed switch; the object then stays inert.
  if (!changed_) ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}

DocumentImportPreference::~DocumentImportPreference() {
  if (!changed_) return;
  InterfacePtr<IImportPreference> preference = DocumentPreference(document_);
  // The earlier value is the opposite of `wanted_`, because the constructor changes it only when
  // the two differ.
  if (preference && SetImportPreference(preference, wanted_ ? kFalse : kTrue) != kSuccess)
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}

}  // namespace vc_script
