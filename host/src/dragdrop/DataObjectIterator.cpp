/*
 * Walks the items of a drag through borrowed pointers and tells whether a flavor is usable in all
 * of them.
 */
#include "DataObjectIterator.h"

DataObjectIterator::DataObjectIterator(std::vector<PMDataObject*> items) : items_(std::move(items)) {}

PMDataObject* DataObjectIterator::First() {
  position_ = 0;
  return items_.empty() ? nullptr : items_.front();
}

PMDataObject* DataObjectIterator::Next() {
  // With 3 items, the calls after First give the second, the third, then null; parking at the size
  // keeps further calls null until First.
  if (position_ + 1 >= items_.size()) {
    position_ = items_.size();
    return nullptr;
  }
  return items_[++position_];
}

// The priority is the first item's alone; one item that lacks the flavor, or has it unmarked as
// convertible, turns canDo off.
DragDrop::DataExchangeResponse DataObjectIterator::FlavorExistsWithPriorityInAllObjects(PMFlavor flavor) const {
  if (items_.empty()) return {};
  DragDrop::DataExchangeResponse response = items_.front()->FlavorExistsWithPriority(flavor);
  for (const PMDataObject* item : items_) {
    if (!item->FlavorExists(flavor) || !item->IsConvertible(flavor)) response.canDo = kFalse;
  }
  return response;
}
