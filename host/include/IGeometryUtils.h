// Geometry utilities: the bounds of an item.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"
#include "PMRect.h"

// On the utilities boss (UtilsBoss::QueryUtils). Stateless; main thread only.
class VCHOST_API IGeometryUtils : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IGEOMETRYUTILS;

  // The bounds of `item` under an identity transform, that is in its own
  // spread's coordinates: a spread's pages together (ISpread::GetBounds), a
  // page's or page item's IGeometry. An empty rectangle for anything else
  // (or null).
  virtual PMRect GetBoundsUnderIdentity(const IPMUnknown* item) const = 0;
};
