// The host's link-resource state-update command: writes what a state check
// found into one link resource.
#include "Command.h"
#include "ErrorUtils.h"
#include "ILinkResource.h"
#include "ILinkResourceStateUpdateCmdData.h"
#include "ISubject.h"
#include "InterfacePtr.h"
#include "LinksPanel.h"
#include "PlugIn.h"
#include "links/AutomaticLinkUpdate.h"

namespace host {

// What a check found is a fact about the server, not an edit of the user's:
// the command is not a step of the undo history (kUndoNotRequired), so undo
// of the user's last edit never brings back a state the server no longer
// has, and a background check never pushes the user's steps out of the
// history or clears their redo. The resource's setters still mark the
// document as modified. Main thread only.
class LinkResourceStateUpdateCmd : public Command {
 public:
  explicit LinkResourceStateUpdateCmd(IPMUnknown* boss) : Command(boss) { SetUndoability(kUndoNotRequired); }

 protected:
  void SetUpTarget() override {
    InterfacePtr<ILinkResourceStateUpdateCmdData> data(this, UseDefaultIID());
    if (data) SetTarget(data->GetResource());
  }

  void Do() override {
    InterfacePtr<ILinkResourceStateUpdateCmdData> data(this, UseDefaultIID());
    InterfacePtr<ILinkResource> resource = data ? InterfacePtr<ILinkResource>(data->GetResource(), UseDefaultIID())
                                                : InterfacePtr<ILinkResource>();
    if (!resource || !Apply(*data, *resource)) return ErrorUtils::PMSetGlobalErrorCode(kFailure);
    // The Links panel reads a resource that changed: one not read yet (or
    // relinked) is read with what it is now.
    vchost::ReadResourceInformation(UIDList(data->GetResource()));
    // What a check found may leave automatic links of the resource behind.
    const ILinkResourceStateUpdateCmdData::Action action = data->GetAction();
    if (action == ILinkResourceStateUpdateCmdData::kStateAction || action == ILinkResourceStateUpdateCmdData::kStampAction)
      ScheduleAutomaticLinkUpdates(data->GetResource());
  }

  void DoNotify() override {
    InterfacePtr<ILinkResourceStateUpdateCmdData> data(this, UseDefaultIID());
    if (!data || data->GetNotifyObservers() == kFalse) return;
    InterfacePtr<ISubject> subject(data->GetResource(), UseDefaultIID());
    if (subject) subject->Change(kLinkResourceStateUpdateCmdBoss, IID_ILINKRESOURCE, this);
  }

  PMString* CreateName() override { return new PMString("kLinkResourceStateUpdateCmd"); }

 private:
  // False when no action was set. Action 2 writes state, stamp, time and
  // size; 3 stamp, time and size; 4 the time; 5 the size; 1 the URI alone.
  static bool Apply(const ILinkResourceStateUpdateCmdData& data, ILinkResource& resource) {
    using Data = ILinkResourceStateUpdateCmdData;
    const Data::Action action = data.GetAction();
    if (action == Data::kNoAction) return false;
    if (action == Data::kURIAction) {
      resource.SetURI(data.GetURI());
      return true;
    }
    if (action == Data::kStateAction) resource.SetState(data.GetState());
    if (action == Data::kStateAction || action == Data::kStampAction) resource.SetStamp(data.GetStamp());
    if (action != Data::kSizeAction) resource.SetModificationTime(data.GetModificationTime());
    if (action != Data::kModificationTimeAction) resource.SetSize(data.GetSize());
    return true;
  }
};

CREATE_PMINTERFACE(LinkResourceStateUpdateCmd, kLinkResourceStateUpdateCmdImpl.Get());

}  // namespace host
