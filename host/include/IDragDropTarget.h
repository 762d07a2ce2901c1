// A drop target: a place in the user interface that takes drags (the layout
// view), asked by the drag-drop controller while a drag is over it.
#pragma once

#include "DataObjectIterator.h"
#include "DragDrop.h"
#include "DragDropIDs.h"
#include "IPMUnknown.h"

class IDragDropController;

// On the boss of the view it serves. It asks its flavor helpers (the bosses
// that provide the target's helper service) and lets the one that accepts a
// drag with the highest priority handle the rest of that drag. Main thread
// only.
class VCHOST_API IDragDropTarget : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IDRAGDROPTARGET;

  // Whether the target takes the drag of `items`; kWontAcceptTargetResponse
  // when no helper accepts it. Chooses the helper for the drag.
  virtual DragDrop::TargetResponse CouldAcceptTypes(DataObjectIterator* items, IDragDropController* controller) = 0;
  // The drag entered the target, moved within it, left it; each goes to the
  // chosen helper, and does nothing without one.
  virtual void DoDragEnter() = 0;
  virtual void DoDragWithin() = 0;
  virtual void DoDragLeave() = 0;
  // The drop: the chosen helper's result; kFailure without a helper. The
  // helper is let go afterwards, as after DoDragLeave.
  virtual ErrorCode ProcessDragDropCommand(IDragDropController* controller, DragDrop::eCommandType action) = 0;
};
