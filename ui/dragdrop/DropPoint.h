// The drop mode of a point of a layout view, and the frame under it.
#pragma once

#include "IFramePlacement.h"
#include "InterfacePtr.h"
#include "PMPoint.h"

class IDragDropTarget;

struct DropPointMode {
  int32 mode = 0;                       // a DropMode of IDropURICmdData.h: 1, 2 or 3
  InterfacePtr<IFramePlacement> hitFrame;  // the frame under the point, or null
};

// The mode of a drop onto `target` (a layout view's drop target) at
// `point`, in the view's layout coordinates: the frame under the point, hit
// directly or through a group, and the text selection decide it
// (DropModeRule). Main thread only.
DropPointMode DecideDropPoint(IDragDropTarget* target, const PMPoint& point);
