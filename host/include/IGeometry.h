// The bounds of a page or a page item, in its spread's coordinates.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMRect.h"

// Persistent; changes are undoable. Main thread only.
class VCHOST_API IGeometry : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IGEOMETRY;

  virtual PMRect GetBounds() const = 0;
  virtual void SetBounds(const PMRect& bounds) = 0;
};
