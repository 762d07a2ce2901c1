// Base of drop target flavor helpers: a subclass answers which drags it
// takes and handles the drop; tracking and preparation default to nothing.
#pragma once

#include "CPMUnknown.h"
#include "IDragDropTargetFlavorHelper.h"

// Main thread only.
class VCHOST_API CDragDropTargetFlavorHelper : public CPMUnknown<IDragDropTargetFlavorHelper> {
 public:
  explicit CDragDropTargetFlavorHelper(IPMUnknown* boss) : CPMUnknown<IDragDropTargetFlavorHelper>(boss) {}

  // The headless host draws no drop highlight: entering, moving and leaving
  // change nothing of their own.
  void DoDragEnter(IDragDropTarget* target) override;
  void DoDragWithin(IDragDropTarget* target) override;
  void DoDragLeave(IDragDropTarget* target) override;

  int32 GetHelperType() const override { return kTargetFlavorHelper; }
  // True: asked about every drag.
  bool16 HandleCouldAcceptTypes(IDragDropTarget* target) const override;
  // kSuccess: nothing to look at in advance.
  ErrorCode DoDragEnter_PreflightDragData(IDragDropTarget* target, IDragDropController* controller) override;
  // Empty: no outline.
  PMRect GetDragDataBounds(IDragDropTarget* target, IDragDropController* controller) override;
  void PrepareHelperForDrag(IDragDropTarget* target, IDragDropController* controller) override;
};
