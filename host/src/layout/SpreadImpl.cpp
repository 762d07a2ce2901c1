// The host's ISpread on spreads.
#include <algorithm>
#include <vector>

#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "ISpread.h"
#include "ISpreadLayer.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "databases/UIDVectorTransfer.h"
#include "layout/Pasteboard.h"

namespace host {

namespace {

// The shared area of two rectangles. Both sides must be positive: for rectangles apart in both
// directions the product of two negative numbers would look like an overlap.
double Overlap(const PMRect& a, const PMRect& b) {
  const double width = std::min(a.Right(), b.Right()) - std::max(a.Left(), b.Left());
  const double height = std::min(a.Bottom(), b.Bottom()) - std::max(a.Top(), b.Top());
  return width > 0 && height > 0 ? width * height : 0;
}

}  // namespace

// Persistent: the pages' UIDs in order. Main thread only.
class SpreadImpl : public CPMUnknown<ISpread> {
 public:
  explicit SpreadImpl(IPMUnknown* boss) : CPMUnknown<ISpread>(boss) {}

  int32 GetPageCount() const override { return static_cast<int32>(pages_.size()); }
  UID GetNthPage(int32 index) const override {
    if (index < 0 || index >= GetPageCount()) return kInvalidUID;
    return pages_[static_cast<std::size_t>(index)];
  }
  // A page can be in the spread once, so a second insert is ignored and does not move it. An index
  // outside 0 to the page count appends: with two pages, -1 and 7 both put the new one third.
  void InsertPage(UID page, int32 index) override {
    if (page == kInvalidUID || std::find(pages_.begin(), pages_.end(), page) != pages_.end()) return;
    PreDirty();
    const int32 count = GetPageCount();
    const int32 at = index < 0 || index > count ? count : index;
    pages_.insert(pages_.begin() + at, page);
  }

  // The union starts from the first page that has a geometry, not from the empty rectangle, whose
  // own coordinates would otherwise be drawn in. Pasteboard calls this to lay out the spreads, so
  // using the pasteboard methods here would recurse.
  PMRect GetBounds() const override {
    bool any = false;
    PMRect bounds;
    for (UID page : pages_) {
      InterfacePtr<IGeometry> geometry(::GetDataBase(this), page, UseDefaultIID());
      if (!geometry) continue;
      const PMRect pageBounds = geometry->GetBounds();
      bounds = !any ? pageBounds
                    : PMRect(std::min(bounds.Left(), pageBounds.Left()), std::min(bounds.Top(), pageBounds.Top()),
                             std::max(bounds.Right(), pageBounds.Right()),
                             std::max(bounds.Bottom(), pageBounds.Bottom()));
      any = true;
    }
    return bounds;
  }

  // Pages are tried in order, so the earlier one wins where two hold the point.
  UID GetPageAt(const PMPoint& point) const override {
    for (UID page : pages_) {
      InterfacePtr<IGeometry> geometry(::GetDataBase(this), page, UseDefaultIID());
      if (geometry && geometry->GetBounds().Contains(point)) return page;
    }
    return kInvalidUID;
  }

  // The page under the centre wins, even if another shares more area. Otherwise the largest
  // overlap decides: with pages spanning 0 to 100 and 120 to 200, bounds from 80 to 130 have their
  // centre at 105 in the gap, and the first page wins with a width of 20 against 10. A tie keeps
  // the earlier page, and mere contact counts as none.
  UID GetPageOfBounds(const PMRect& bounds) const override {
    if (UID page = GetPageAt(bounds.Center()); page != kInvalidUID) return page;
    UID best = kInvalidUID;
    double most = 0;
    for (UID page : pages_) {
      InterfacePtr<IGeometry> geometry(::GetDataBase(this), page, UseDefaultIID());
      const double overlap = geometry ? Overlap(geometry->GetBounds(), bounds) : 0;
      if (overlap > most) {
        most = overlap;
        best = page;
      }
    }
    return best;
  }

  UID GetSpreadLayer(UID layer) const override {
    // A spread layer whose document layer was never set holds kInvalidUID, so without this check
    // an invalid argument could match it.
    if (layer == kInvalidUID) return kInvalidUID;
    InterfacePtr<IHierarchy> node(this, UseDefaultIID());
    for (int32 index = 0; node && index < node->GetChildCount(); ++index) {
      InterfacePtr<ISpreadLayer> spreadLayer(::GetDataBase(this), node->GetChildUID(index), UseDefaultIID());
      if (spreadLayer && spreadLayer->GetDocumentLayer() == layer) return node->GetChildUID(index);
    }
    return kInvalidUID;
  }

  // Both pasteboard methods lay out the whole document, because the place of a spread depends on
  // those before it.
  PMPoint GetPasteboardOrigin() const override { return Pasteboard::SpreadOrigin(::GetDataBase(this), ::GetUID(this)); }
  PMRect GetPasteboardBounds() const override { return Pasteboard::SpreadBand(::GetDataBase(this), ::GetUID(this)); }

  void ReadWrite(IPMStream* stream, ImplementationID) { TransferUIDVector(stream, pages_); }

 private:
  std::vector<UID> pages_;
};

CREATE_PERSIST_PMINTERFACE(SpreadImpl, kSpreadImpl.Get());

}  // namespace host
