// The drop target of layout views: the flavor helpers that plug-ins attach
// to layout views decide which drags the view takes and what a drop does.
#include <vector>

#include "CPMUnknown.h"
#include "IDThreading.h"
#include "IDragDropTarget.h"
#include "IDragDropTargetFlavorHelper.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "objectmodel/Boss.h"
#include "session/Session.h"

namespace host {

namespace {

// The helpers attached to layout views, in load order; a new boss of each.
std::vector<InterfacePtr<IDragDropTargetFlavorHelper>> MakeHelpers() {
  std::vector<InterfacePtr<IDragDropTargetFlavorHelper>> helpers;
  Session* session = Session::Current();
  if (session == nullptr) return helpers;
  for (ClassID provider : session->Services().Providers(kLayoutDragDropTargetFlavorHelperService)) {
    Boss* boss = session->Registry().NewBoss(provider);
    if (boss == nullptr) continue;
    InterfacePtr<IDragDropTargetFlavorHelper> helper(boss, UseDefaultIID());
    boss->Release();
    if (helper && helper->GetHelperType() == IDragDropTargetFlavorHelper::kTargetFlavorHelper) {
      helpers.push_back(std::move(helper));
    }
  }
  return helpers;
}

}  // namespace

// On the layout view boss. The helper chosen for a drag is kept until the
// drag leaves or drops; the view itself takes nothing without a helper (the
// headless host places files and its own items through other paths). Main
// thread only.
class LayoutDropTargetImpl : public CPMUnknown<IDragDropTarget> {
 public:
  explicit LayoutDropTargetImpl(IPMUnknown* boss) : CPMUnknown<IDragDropTarget>(boss) {}

  DragDrop::TargetResponse CouldAcceptTypes(DataObjectIterator* items, IDragDropController* controller) override {
    VC_ASSERT_MAIN_THREAD();
    chosen_.reset();
    DragDrop::TargetResponse best = DragDrop::kWontAcceptTargetResponse;
    for (InterfacePtr<IDragDropTargetFlavorHelper>& helper : MakeHelpers()) {
      if (!helper->HandleCouldAcceptTypes(this)) continue;
      const DragDrop::TargetResponse response = helper->CouldAcceptTypes(this, items, controller);
      if (!response.CanAccept()) continue;
      if (chosen_ && response.priority <= best.priority) continue;
      best = response;
      chosen_ = helper;
    }
    if (!chosen_) return DragDrop::kWontAcceptTargetResponse;
    chosen_->PrepareHelperForDrag(this, controller);
    if (chosen_->DoDragEnter_PreflightDragData(this, controller) != kSuccess) {
      chosen_.reset();
      return DragDrop::kWontAcceptTargetResponse;
    }
    return best;
  }

  void DoDragEnter() override {
    if (chosen_) chosen_->DoDragEnter(this);
  }
  void DoDragWithin() override {
    if (chosen_) chosen_->DoDragWithin(this);
  }
  void DoDragLeave() override {
    InterfacePtr<IDragDropTargetFlavorHelper> helper = std::move(chosen_);
    if (helper) helper->DoDragLeave(this);
  }

  ErrorCode ProcessDragDropCommand(IDragDropController* controller, DragDrop::eCommandType action) override {
    InterfacePtr<IDragDropTargetFlavorHelper> helper = std::move(chosen_);
    if (!helper) return kFailure;
    return helper->ProcessDragDropCommand(this, controller, action);
  }

 private:
  InterfacePtr<IDragDropTargetFlavorHelper> chosen_;
};

CREATE_PMINTERFACE(LayoutDropTargetImpl, kLayoutDropTargetImpl.Get());

}  // namespace host
