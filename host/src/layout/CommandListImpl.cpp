// The host's ICommandList: the commands of a composite command.
#include <vector>

#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "ICommand.h"
#include "ICommandList.h"
#include "InterfacePtr.h"
#include "PlugIn.h"

namespace host {

// Holds one reference to each command. Not persistent. Main thread only.
class CommandListImpl : public CPMUnknown<ICommandList> {
 public:
  explicit CommandListImpl(IPMUnknown* boss) : CPMUnknown<ICommandList>(boss) {}

  void AppendCommand(ICommand* command) override {
    if (command == nullptr) return;
    command->AddRef();
    commands_.emplace_back(command);
  }
  int32 GetCommandCount() const override { return static_cast<int32>(commands_.size()); }
  ICommand* GetNthCommand(int32 index) const override {
    if (index < 0 || index >= GetCommandCount()) return nullptr;
    return commands_[static_cast<std::size_t>(index)].get();
  }

 private:
  std::vector<InterfacePtr<ICommand>> commands_;
};

CREATE_PMINTERFACE(CommandListImpl, kCommandListImpl.Get());

}  // namespace host
