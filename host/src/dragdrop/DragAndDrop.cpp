/*
 * Plays a whole drag against a document's layout view and reports what the view did with it. Drag
 * packs the items into data objects, begins the drag in the session's controller, asks the view's
 * drop target whether it accepts, then enters, moves within and either leaves or drops. Begin and
 * End instead hold a drag open between calls, with no target involved.
 */
#include "HostDragDrop.h"

#include <memory>

#include "ErrorUtils.h"
#include "IDThreading.h"
#include "IDragDropTarget.h"
#include "ILayoutViewList.h"
#include "ILayoutView.h"
#include "ISession.h"
#include "ISysFileDropFolder.h"
#include "InterfacePtr.h"
#include "commands/CommandProcessor.h"
#include "dragdrop/DragDropControllerImpl.h"
#include "session/Session.h"

namespace vchost {

namespace {

// Flavors are added in the order the item lists them, and PMDataObject ranks the earlier ones
// higher.
std::vector<std::unique_ptr<PMDataObject>> MakeItems(const std::vector<DraggedItem>& items) {
  std::vector<std::unique_ptr<PMDataObject>> objects;
  for (const DraggedItem& item : items) {
    auto object = std::make_unique<PMDataObject>();
    for (const auto& [flavor, bytes] : item.flavors) object->AddFlavor(flavor, bytes);
    objects.push_back(std::move(object));
  }
  return objects;
}

// Needs the drag to be still in progress, as the controller finds handlers only then. The folder
// is asked of the file handler's own boss; without one the result is empty.
std::string FileDropFolder(host::DragDropControllerImpl& controller) {
  InterfacePtr<IDataExchangeHandler> handler(controller.QueryHandler(kPMSysFileFlavor));
  InterfacePtr<ISysFileDropFolder> folder(handler, UseDefaultIID());
  return folder ? folder->GetFolder().GetPath() : std::string();
}

// Ends the controller's drag on every path out of Drag.
class DragScope {
 public:
  explicit DragScope(host::DragDropControllerImpl& controller) : controller_(controller) {}
  ~DragScope() { controller_.EndDrag(); }
  DragScope(const DragScope&) = delete;
  DragScope& operator=(const DragScope&) = delete;

 private:
  host::DragDropControllerImpl& controller_;
};

}  // namespace

DragOutcome DragAndDrop::Drag(IDataBase* document, const PMPoint& window, const std::vector<DraggedItem>& items,
                              bool drop) {
  VC_ASSERT_MAIN_THREAD();
  DragOutcome outcome;
  host::DragDropControllerImpl* controller = host::DragDropControllerImpl::OfSession();
  InterfacePtr<ILayoutViewList> views(GetExecutionContextSession(), UseDefaultIID());
  InterfacePtr<ILayoutView> view(views ? views->QueryLayoutView(document) : nullptr);
  InterfacePtr<IDragDropTarget> target(view, UseDefaultIID());
  if (controller == nullptr || !target) return outcome;

  controller->BeginDrag(MakeItems(items), window);
  DragScope scope(*controller);
  outcome.response = target->CouldAcceptTypes(controller->GetDataObjectIterator(), controller);
  if (!outcome.response.CanAccept()) return outcome;
  target->DoDragEnter();
  target->DoDragWithin();
  outcome.cursor = controller->GetTrackingCursorFeedback();
  // Leaving makes the target give up the helper it chose in CouldAcceptTypes; a drop does that by
  // itself.
  if (!drop) {
    target->DoDragLeave();
    return outcome;
  }
  host::CommandProcessor& commands = host::Session::Current()->Commands();
  const std::size_t scheduledBefore = commands.ScheduledCommands().size();
  outcome.dropResult = target->ProcessDragDropCommand(controller, DragDrop::kDropCommand);
  std::vector<InterfacePtr<ICommand>> scheduled = commands.ScheduledCommands();
  // Only what the drop added is reported: with 2 commands waiting before and 5 after, the first 2
  // are skipped and 3 are returned.
  if (scheduled.size() > scheduledBefore) {
    outcome.scheduled.assign(scheduled.begin() + static_cast<std::ptrdiff_t>(scheduledBefore), scheduled.end());
  }
  outcome.dropped = true;
  // The error is copied out and then reset, so that a failed drop does not leave the global error
  // set for whatever runs next.
  outcome.dropError = ErrorUtils::PMGetGlobalErrorCode();
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
  // Cursor and folder must be read before the scope ends the drag, which resets the one and
  // releases the handlers that lead to the other.
  outcome.cursorAfterDrop = controller->GetTrackingCursorFeedback();
  outcome.fileDropFolder = FileDropFolder(*controller);
  return outcome;
}

void DragAndDrop::Begin(const std::vector<DraggedItem>& items, const PMPoint& window) {
  VC_ASSERT_MAIN_THREAD();
  if (host::DragDropControllerImpl* controller = host::DragDropControllerImpl::OfSession()) {
    controller->BeginDrag(MakeItems(items), window);
  }
}

void DragAndDrop::End() {
  VC_ASSERT_MAIN_THREAD();
  if (host::DragDropControllerImpl* controller = host::DragDropControllerImpl::OfSession()) controller->EndDrag();
}

}  // namespace vchost
