// A flavor helper of a drop target: a plug-in's say in which drags the
// target takes and what a drop does.
#pragma once

#include "DataObjectIterator.h"
#include "DragDrop.h"
#include "DragDropIDs.h"
#include "IPMUnknown.h"
#include "PMRect.h"

class IDragDropController;
class IDragDropTarget;

// On a boss that provides the helper service of a kind of target (for
// layout views kLayoutDragDropTargetFlavorHelperService). The target makes
// the helper bosses when a drag comes over it and keeps the one it chose
// until the drag leaves or drops. Implementations derive from
// CDragDropTargetFlavorHelper. Main thread only.
class VCHOST_API IDragDropTargetFlavorHelper : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IDRAGDROPTARGETFLAVORHELPER;

  // The kinds of helper.
  enum HelperType : int32 {
    kTargetFlavorHelper = 1,  // decides by the flavors of the drag
  };

  // Whether `target` could take the drag of `items`: a response that can
  // accept, with the helper's priority, or kWontAcceptTargetResponse.
  // `controller` is the session's drag-drop controller.
  virtual DragDrop::TargetResponse CouldAcceptTypes(IDragDropTarget* target, DataObjectIterator* items,
                                                    IDragDropController* controller) = 0;
  // The drag entered the target, moved within it, or left it.
  virtual void DoDragEnter(IDragDropTarget* target) = 0;
  virtual void DoDragWithin(IDragDropTarget* target) = 0;
  virtual void DoDragLeave(IDragDropTarget* target) = 0;
  // The drop onto `target`: kSuccess when it was handled.
  virtual ErrorCode ProcessDragDropCommand(IDragDropTarget* target, IDragDropController* controller,
                                           DragDrop::eCommandType action) = 0;

  // One of HelperType.
  virtual int32 GetHelperType() const = 0;
  // Whether the helper wants to be asked about drags over `target` at all.
  virtual bool16 HandleCouldAcceptTypes(IDragDropTarget* target) const = 0;
  // Called once the helper was chosen, before DoDragEnter: a chance to look
  // at the dragged data before the drag is tracked. kSuccess to go on.
  virtual ErrorCode DoDragEnter_PreflightDragData(IDragDropTarget* target, IDragDropController* controller) = 0;
  // The bounds of what the drop would make, for an outline that follows the
  // pointer; empty when there is none (the headless host draws no outline).
  virtual PMRect GetDragDataBounds(IDragDropTarget* target, IDragDropController* controller) = 0;
  // Called once the helper was chosen, before the preflight.
  virtual void PrepareHelperForDrag(IDragDropTarget* target, IDragDropController* controller) = 0;
};
