// Drags from other applications onto a layout view, for the headless host
// program and for tests. This is the host's own runtime API, not part of
// what plug-ins call.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "CursorSpec.h"
#include "DragDrop.h"
#include "ICommand.h"
#include "InterfacePtr.h"
#include "PMFlavor.h"
#include "PMPoint.h"

class IDataBase;

namespace vchost {

// One dragged item: the same data in one or more flavors, preferred first.
struct DraggedItem {
  std::vector<std::pair<PMFlavor, std::string>> flavors;
};

// What one drag did, step by step as the user would see it.
struct DragOutcome {
  // The layout view's answer when the drag entered it.
  DragDrop::TargetResponse response;
  // The tracking cursor while the drag was over the point (after the chosen
  // helper's tracking); empty: the host's own (its refusal cursor when the
  // drag was refused).
  CursorSpec cursor;
  // Whether the drop was made (the view accepted and `drop` was asked).
  bool dropped = false;
  // The drop's result (kFailure when it was not made) and the global error
  // code the drop left, which the driver clears again.
  ErrorCode dropResult = kFailure;
  ErrorCode dropError = kSuccess;
  // The folder the drop gave the handler of dropped files; empty when none.
  std::string fileDropFolder;
  // The tracking cursor after the drop (the helper resets it).
  CursorSpec cursorAfterDrop;
  // The commands the drop scheduled, in order (counted): they have not run
  // yet when Drag returns.
  std::vector<InterfacePtr<ICommand>> scheduled;
};

// Main thread only, inside a running session.
class VCHOST_API DragAndDrop {
 public:
  // Drags `items` from another application over the layout view of
  // `document` (opened on first use) to the window point `window` (see
  // ILayoutView), tracks it there, and drops it when `drop` is true (else the
  // drag leaves the view again). Whatever the drop schedules runs later, in
  // the main loop. A document that has no view answers a refusal.
  static DragOutcome Drag(IDataBase* document, const PMPoint& window, const std::vector<DraggedItem>& items, bool drop);

  // The controller's part of Drag, for a caller that drives the rest itself:
  // Begin starts a drag of `items` at the window point `window` (a drag
  // still in progress ends first), End lets go of it. The session's
  // IDragDropController answers for the drag in between.
  static void Begin(const std::vector<DraggedItem>& items, const PMPoint& window);
  static void End();
};

}  // namespace vchost
