// The spreads of a document, in order, on the document's root object.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"

// Persistent; changes are undoable. Main thread only.
class VCHOST_API ISpreadList : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ISPREADLIST;

  virtual int32 GetSpreadCount() const = 0;
  // kInvalidUID when `index` is out of range.
  virtual UID GetNthSpreadUID(int32 index) const = 0;
  // Inserts a spread (an object of kSpreadBoss of the same database) at
  // `index` (clamped; -1 appends).
  virtual void InsertSpread(UID spread, int32 index = -1) = 0;
};
