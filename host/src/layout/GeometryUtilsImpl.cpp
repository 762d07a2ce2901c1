// The host's IGeometryUtils on the utilities boss.
#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "IGeometry.h"
#include "IGeometryUtils.h"
#include "ISpread.h"
#include "InterfacePtr.h"
#include "PlugIn.h"

namespace host {

// Stateless. Main thread only.
class GeometryUtilsImpl : public CPMUnknown<IGeometryUtils> {
 public:
  explicit GeometryUtilsImpl(IPMUnknown* boss) : CPMUnknown<IGeometryUtils>(boss) {}

  // The spread is asked first, so a boss with both interfaces answers with its spread bounds. An
  // item with neither gives a default PMRect. The bounds are returned as the interface reports
  // them, with no transform applied here.
  PMRect GetBoundsUnderIdentity(const IPMUnknown* item) const override {
    InterfacePtr<ISpread> spread(item, UseDefaultIID());
    if (spread) return spread->GetBounds();
    InterfacePtr<IGeometry> geometry(item, UseDefaultIID());
    return geometry ? geometry->GetBounds() : PMRect();
  }
};

CREATE_PMINTERFACE(GeometryUtilsImpl, kGeometryUtilsImpl.Get());

}  // namespace host
