// The session's drag-drop controller (IDragDropController) and the host's
// own control of the drag it tracks.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "CPMUnknown.h"
#include "IDragDropController.h"
#include "InterfacePtr.h"

namespace host {

// On the session boss. The drag driver (DragAndDrop) begins a drag with its
// items, moves it and ends it; plug-ins see the drag through the interface.
// Main thread only.
class DragDropControllerImpl : public CPMUnknown<IDragDropController> {
 public:
  explicit DragDropControllerImpl(IPMUnknown* boss);
  ~DragDropControllerImpl() override;

  // The session's controller, or null outside a session.
  static DragDropControllerImpl* OfSession();

  // Starts a drag of `items` at `location`: makes the session's data
  // exchange handlers and marks in each item the flavors they can convert;
  // the cursor is empty. A drag still in progress is ended first.
  void BeginDrag(std::vector<std::unique_ptr<PMDataObject>> items, const PMPoint& location);
  void MoveTo(const PMPoint& location) { location_ = location; }
  // Lets go of everything of the drag: items, handlers (and their scraps),
  // the target handler, the cursor.
  void EndDrag();

  bool16 IsDragging() const override { return dragging_ ? kTrue : kFalse; }
  DataObjectIterator* GetDataObjectIterator() override { return iterator_.get(); }
  PMPoint GetDragMouseLocation() const override { return location_; }
  void SetTrackingCursorFeedback(const CursorSpec& cursor) override { cursor_ = cursor; }
  CursorSpec GetTrackingCursorFeedback() const override { return cursor_; }
  IDataExchangeHandler* QueryHandler(PMFlavor internalFlavor) override;
  void SetTargetHandler(IDataExchangeHandler* handler) override;
  IDataExchangeHandler* QueryTargetHandler() const override;
  ErrorCode InternalizeDrag(PMFlavor externalFlavor, PMFlavor internalFlavor) override;

 private:
  void MakeHandlers();
  void MarkConvertibleFlavors();

  bool dragging_ = false;
  std::vector<std::unique_ptr<PMDataObject>> items_;
  std::unique_ptr<DataObjectIterator> iterator_;
  PMPoint location_;
  CursorSpec cursor_;
  std::map<PMFlavor, InterfacePtr<IDataExchangeHandler>> handlers_;
  InterfacePtr<IDataExchangeHandler> targetHandler_;
};

}  // namespace host
