// Where a document's spreads lie on its pasteboard: stacked from the top in
// the order of the spread list, ISpread::kSpreadGap apart, each owning a
// band of the pasteboard around it. Main thread only.
#pragma once

#include "IDataBase.h"
#include "PMRect.h"

namespace host {

class Pasteboard {
 public:
  // The pasteboard point of the origin of `spread`'s coordinates; (0, 0)
  // for a spread that is not in the document's spread list.
  static PMPoint SpreadOrigin(IDataBase* document, UID spread);
  // The part of the pasteboard that belongs to `spread`, in its coordinates
  // (see ISpread::GetPasteboardBounds); empty for a spread not in the list.
  static PMRect SpreadBand(IDataBase* document, UID spread);
  // The spread whose band holds the pasteboard point `point`; kInvalidUID
  // beyond every spread.
  static UID SpreadAt(IDataBase* document, const PMPoint& point);
};

}  // namespace host
