// One item of a drag (or of the clipboard): the same data offered in one or
// more flavors, in the order of the source's preference.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DragDrop.h"
#include "IPMStream.h"
#include "PMFlavor.h"

// Made by the host for each dragged item and owned by the drag-drop
// controller for the length of the drag; a pointer handed to a plug-in is
// valid during the call it is handed to. Main thread only.
class VCHOST_API PMDataObject {
 public:
  PMDataObject();
  ~PMDataObject();
  PMDataObject(const PMDataObject&) = delete;
  PMDataObject& operator=(const PMDataObject&) = delete;

  // Adds `flavor` with `bytes` (a flavor already offered is replaced).
  void AddFlavor(PMFlavor flavor, std::string bytes);

  bool16 FlavorExists(PMFlavor flavor) const;
  // Whether the item offers `flavor`, with the flavor's place in the
  // source's order as priority (the first flavor offered has the highest).
  DragDrop::DataExchangeResponse FlavorExistsWithPriority(PMFlavor flavor) const;
  // The flavors offered, first preferred first.
  std::vector<PMFlavor> GetFlavors() const;

  // Whether the host can take the data of `flavor` in: the drag-drop
  // controller asks the session's data exchange handlers when a drag begins
  // and marks each flavor one of them can convert. Data of an unmarked flavor
  // is still there to read.
  void SetConvertible(PMFlavor flavor);
  bool16 IsConvertible(PMFlavor flavor) const;

  // The size in bytes of the data of `flavor`; 0 when it is not offered.
  int32 GetSizeOfFlavorData(PMFlavor flavor) const;
  // The reading stream of the data of `flavor` (counted; the caller releases
  // it), or null when the flavor is not offered. Every call for the same
  // flavor answers the same stream, so a reader that reads it leaves it
  // where it stopped: readers seek back to the start when they are done.
  IPMStream* QueryStreamForFlavor(PMFlavor flavor) const;

 private:
  struct Entry;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<PMFlavor> convertible_;
};
