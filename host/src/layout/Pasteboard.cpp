/*
 * Stacks a document's spreads down the pasteboard and answers questions about the result. Lay
 * walks the spread list once and gives each spread an origin and a band, and the three public
 * lookups search that result. No layout is kept between calls, so a lookup sees the current page
 * bounds but costs a walk over the whole document. Bands are held in the coordinates of their own
 * spread, so a pasteboard point must have the origin subtracted before it is compared.
 */
#include "layout/Pasteboard.h"

#include <vector>

#include "LayoutIDs.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"

namespace host {

namespace {

struct Placement {
  UID spread = kInvalidUID;
  PMPoint origin;
  PMRect band;  // in the spread's coordinates
};

PMRect BoundsOf(IDataBase* document, UID spread) {
  InterfacePtr<ISpread> data(document, spread, UseDefaultIID());
  return data ? data->GetBounds() : PMRect();
}

// Every spread's origin and band. A spread without pages takes no room but
// its gap.
std::vector<Placement> Lay(IDataBase* document) {
  std::vector<Placement> placements;
  InterfacePtr<ISpreadList> spreads(document, document == nullptr ? kInvalidUID : document->GetRootUID(),
                                    UseDefaultIID());
  if (!spreads) return placements;
  const int32 count = spreads->GetSpreadCount();
  double top = 0;  // the pasteboard y of the top of the next spread's pages
  for (int32 index = 0; index < count; ++index) {
    const UID spread = spreads->GetNthSpreadUID(index);
    const PMRect bounds = BoundsOf(document, spread);
    // The outer ends of the stack get the full margin, while neighbours get half of the gap
    // between them. With a gap of 100 and pages 800 high from 0, the first band ends at 850 and
    // the second, whose pages start at 900, begins there too.
    const double above = index == 0 ? ISpread::kPasteboardMargin : ISpread::kSpreadGap / 2;
    const double below = index == count - 1 ? ISpread::kPasteboardMargin : ISpread::kSpreadGap / 2;
    Placement placement;
    placement.spread = spread;
    // Subtracting the bounds' top puts the highest page edge at `top` even when the spread's own
    // coordinates start elsewhere: pages from -50 with `top` at 900 give an origin of 950.
    placement.origin = PMPoint(0, top - bounds.Top());
    placement.band = PMRect(bounds.Left() - ISpread::kPasteboardMargin, bounds.Top() - above,
                            bounds.Right() + ISpread::kPasteboardMargin, bounds.Bottom() + below);
    placements.push_back(placement);
    top += bounds.Height() + ISpread::kSpreadGap;
  }
  return placements;
}

}  // namespace

PMPoint Pasteboard::SpreadOrigin(IDataBase* document, UID spread) {
  for (const Placement& placement : Lay(document)) {
    if (placement.spread == spread) return placement.origin;
  }
  return PMPoint();
}

PMRect Pasteboard::SpreadBand(IDataBase* document, UID spread) {
  for (const Placement& placement : Lay(document)) {
    if (placement.spread == spread) return placement.band;
  }
  return PMRect();
}

UID Pasteboard::SpreadAt(IDataBase* document, const PMPoint& point) {
  for (const Placement& placement : Lay(document)) {
    const PMPoint inSpread(point.X() - placement.origin.X(), point.Y() - placement.origin.Y());
    // Bands touch: the lower spread owns the line they share.
    const PMRect& band = placement.band;
    if (inSpread.X() >= band.Left() && inSpread.X() <= band.Right() && inSpread.Y() >= band.Top() &&
        inSpread.Y() < band.Bottom())
      return placement.spread;
  }
  // The last spread's bottom edge itself.
  std::vector<Placement> placements = Lay(document);
  if (!placements.empty()) {
    const Placement& last = placements.back();
    const PMPoint inSpread(point.X() - last.origin.X(), point.Y() - last.origin.Y());
    if (last.band.Contains(inSpread)) return last.spread;
  }
  return kInvalidUID;
}

}  // namespace host
