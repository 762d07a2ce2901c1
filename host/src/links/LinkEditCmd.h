// The host's undoable command for changes to links made by the link
// utilities (relink, update): it runs one change on the links of a document.
#pragma once

#include <functional>
#include <string>

#include "Command.h"

namespace host {

// Made on kLinkEditCmdBoss by the link utilities, which give it its change and
// its name before processing it. The change runs in Do; a result other than
// kSuccess becomes the global error code, so the processor rolls the change
// back. Undo and redo are the base class's. Main thread only.
class LinkEditCmd : public Command {
 public:
  // A link command: responders hear of it before and after it runs.
  explicit LinkEditCmd(IPMUnknown* boss) : Command(boss) { SetLinkCommand(kTrue); }

  void SetChange(std::function<ErrorCode()> change, std::string name) {
    change_ = std::move(change);
    name_ = std::move(name);
  }

 protected:
  void Do() override;
  PMString* CreateName() override { return new PMString(name_); }

 private:
  std::function<ErrorCode()> change_;
  std::string name_;
};

}  // namespace host
