// A data exchange handler: converts dragged (or pasted) data of external
// flavors into its own scrap, kept under its internal flavor.
#pragma once

#include <vector>

#include "DragDrop.h"
#include "DragDropIDs.h"
#include "IPMUnknown.h"
#include "PMDataObject.h"

// On a boss of its own that announces kDataExchangeHandlerService; the
// drag-drop controller finds it by GetFlavor and keeps one such boss per
// internal flavor for the length of a drag, so the scrap lives as long as
// the drag. Implementations derive from CDataExchangeHandlerFor. Main thread
// only. Operations in this order.
class VCHOST_API IDataExchangeHandler : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IDATAEXCHANGEHANDLER;

  // 1. Makes the scrap ready to receive data: an empty scrap afterwards.
  virtual ErrorCode CreateScrapStorage() = 0;
  // 2. Empties the scrap.
  virtual void Clear() = 0;
  // 3. True when the scrap holds nothing.
  virtual bool16 IsEmpty() const = 0;
  // 4. The internal flavor of the scrap.
  virtual PMFlavor GetFlavor() const = 0;
  // 5. Whether the data of `data` can be converted, and from which of its
  // flavors; a response that cannot when none.
  virtual DragDrop::DataExchangeResponse CanConvertExternalFlavor(PMDataObject* data) = 0;
  // 6. Whether data of the external `flavor` can be converted at all.
  virtual bool16 CanConvertFromFlavor(PMFlavor flavor) = 0;
  // 7. The external flavors the handler can write its scrap out as.
  virtual std::vector<PMFlavor> GetExternalizeFlavors() const = 0;
  // 8. Adds to `data` the promise of each flavor of GetExternalizeFlavors,
  // kept by Externalize only when the receiver asks for it.
  virtual ErrorCode AddExternalizePromises(PMDataObject* data) = 0;
  // 9. Keeps the promise of `flavor` made to `data`.
  virtual ErrorCode FulfillPromise(PMDataObject* data, PMFlavor flavor) = 0;
  // 10. Writes the scrap into `data` as `flavor`.
  virtual ErrorCode Externalize(PMDataObject* data, PMFlavor flavor) = 0;
  // 11. Converts the data of `flavor` from `data` into the scrap.
  virtual ErrorCode ConvertExternalFlavor(PMDataObject* data, PMFlavor flavor) = 0;
  // 12. Takes the data of `flavor` from `data` into a fresh scrap: kSuccess
  // when it was converted.
  virtual ErrorCode Internalize(PMDataObject* data, PMFlavor flavor) = 0;
};
