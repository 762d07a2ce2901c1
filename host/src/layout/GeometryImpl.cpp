// The host's IGeometry on pages and page items.
#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "IGeometry.h"
#include "PlugIn.h"

namespace host {

// Persistent: left, top, right, bottom. Main thread only.
class GeometryImpl : public CPMUnknown<IGeometry> {
 public:
  explicit GeometryImpl(IPMUnknown* boss) : CPMUnknown<IGeometry>(boss) {}

  PMRect GetBounds() const override { return bounds_; }
  void SetBounds(const PMRect& bounds) override {
    if (bounds == bounds_) return;
    PreDirty();
    bounds_ = bounds;
  }

  void ReadWrite(IPMStream* stream, ImplementationID) {
    double left = bounds_.Left();
    double top = bounds_.Top();
    double right = bounds_.Right();
    double bottom = bounds_.Bottom();
    for (double* value : {&left, &top, &right, &bottom}) stream->XferReal(*value);
    bounds_ = PMRect(left, top, right, bottom);
  }

 private:
  PMRect bounds_;
};

CREATE_PERSIST_PMINTERFACE(GeometryImpl, kGeometryImpl.Get());

}  // namespace host
