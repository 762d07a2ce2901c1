/*
 * Neutral defaults for a flavor helper, which is willing to be asked about any drag and ignores
 * its movement.
 */
#include "CDragDropTargetFlavorHelper.h"

void CDragDropTargetFlavorHelper::DoDragEnter(IDragDropTarget*) {}
void CDragDropTargetFlavorHelper::DoDragWithin(IDragDropTarget*) {}
void CDragDropTargetFlavorHelper::DoDragLeave(IDragDropTarget*) {}

bool16 CDragDropTargetFlavorHelper::HandleCouldAcceptTypes(IDragDropTarget*) const { return kTrue; }

// The layout drop target lets go of its chosen helper on any other result, so this default keeps
// it.
ErrorCode CDragDropTargetFlavorHelper::DoDragEnter_PreflightDragData(IDragDropTarget*, IDragDropController*) {
  return kSuccess;
}

PMRect CDragDropTargetFlavorHelper::GetDragDataBounds(IDragDropTarget*, IDragDropController*) { return PMRect(); }

void CDragDropTargetFlavorHelper::PrepareHelperForDrag(IDragDropTarget*, IDragDropController*) {}
