// The items of a drag, walked in order and asked about a flavor at once.
#pragma once

#include <cstddef>
#include <vector>

#include "DragDrop.h"
#include "PMDataObject.h"

// Made by the drag-drop controller over the items of its drag; valid while
// the drag lasts. Main thread only.
class VCHOST_API DataObjectIterator {
 public:
  // `items` are not owned; they outlive the iterator.
  explicit DataObjectIterator(std::vector<PMDataObject*> items);

  // The first item, or null for a drag without items; Next walks on and
  // answers null after the last.
  PMDataObject* First();
  PMDataObject* Next();
  std::size_t Count() const { return items_.size(); }

  // Whether the host can take `flavor` in from every item: each offers it
  // and a data exchange handler can convert it (PMDataObject::IsConvertible).
  // The response is the first item's, with its priority; a drag without
  // items answers cannot.
  DragDrop::DataExchangeResponse FlavorExistsWithPriorityInAllObjects(PMFlavor flavor) const;

 private:
  std::vector<PMDataObject*> items_;
  std::size_t position_ = 0;
};
