// The session's drag-drop controller: the drag in progress, its items, the
// mouse location, the tracking cursor, and the data exchange handlers that
// take the dragged data in.
#pragma once

#include "CursorSpec.h"
#include "DataObjectIterator.h"
#include "DragDropIDs.h"
#include "PMPoint.h"
#include "IDataExchangeHandler.h"
#include "IPMUnknown.h"
#include "PMFlavor.h"

// On the session boss. Between drags it holds nothing: no items, no
// handlers, the empty cursor. Main thread only.
class VCHOST_API IDragDropController : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IDRAGDROPCONTROLLER;

  // True while a drag is in progress.
  virtual bool16 IsDragging() const = 0;
  // The items of the drag in progress; null between drags. Valid until the
  // drag ends; not counted.
  virtual DataObjectIterator* GetDataObjectIterator() = 0;
  // Where the mouse is, in the coordinates of the window the drag is over
  // (a layout view's window coordinates, see ILayoutView).
  virtual PMPoint GetDragMouseLocation() const = 0;

  // The cursor shown while the drag is tracked over the current target; the
  // empty specification shows the host's own cursor for the target's answer.
  virtual void SetTrackingCursorFeedback(const CursorSpec& cursor) = 0;
  virtual CursorSpec GetTrackingCursorFeedback() const = 0;

  // The data exchange handler of the drag whose internal flavor is
  // `internalFlavor` (counted; the caller releases it). When a drag begins
  // the controller makes one handler per flavor from the bosses that provide
  // kDataExchangeHandlerService (the first in load order serves a flavor),
  // asks each whether it can convert each item (CanConvertExternalFlavor,
  // which marks the item's flavor as convertible), and keeps them until the
  // drag ends, so every query during one drag answers the same handler.
  // Null when no handler has that flavor, or between drags.
  virtual IDataExchangeHandler* QueryHandler(PMFlavor internalFlavor) = 0;
  // The handler that receives what the drop internalizes; null clears it.
  virtual void SetTargetHandler(IDataExchangeHandler* handler) = 0;
  // The target handler (counted), or null when none is set.
  virtual IDataExchangeHandler* QueryTargetHandler() const = 0;

  // Converts the drag's data of `externalFlavor` into the scrap of the
  // handler of `internalFlavor`, which becomes the target handler. A scrap
  // holds one item's data: the items that offer the flavor are tried in
  // order until the handler converts one. kSuccess when one was converted;
  // kFailure when no handler has the internal flavor, it cannot convert the
  // external flavor at all (CanConvertFromFlavor), no item offers it (the
  // target handler is then unchanged), or the handler converted none.
  virtual ErrorCode InternalizeDrag(PMFlavor externalFlavor, PMFlavor internalFlavor) = 0;
};
