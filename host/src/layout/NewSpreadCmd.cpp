// Adds a spread to a document.
#include "LayoutIDs.h"
#include "Command.h"
#include "ErrorUtils.h"
#include "PlugIn.h"
#include "layout/LayoutTree.h"

namespace host {

// Target: the document (SetTarget). The new spread holds one US Letter page
// and a spread layer per document layer, and is the last of the document's
// spreads. One undo step. Main thread only.
class NewSpreadCmd : public Command {
 public:
  explicit NewSpreadCmd(IPMUnknown* boss) : Command(boss) {}

 protected:
  void Do() override {
    if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess) return;
    IDataBase* document = GetTargetDataBase();
    if (LayoutTree::EnsureFirstPage(document) == kInvalidUID || LayoutTree::NewSpread(document) == kInvalidUID) {
      const PMString message("the spread could not be made");
      ErrorUtils::PMSetGlobalErrorCode(kFailure, &message);
    }
  }

  PMString* CreateName() override { return new PMString("New Spread"); }
};

CREATE_PMINTERFACE(NewSpreadCmd, kNewSpreadCmdImpl.Get());

}  // namespace host
