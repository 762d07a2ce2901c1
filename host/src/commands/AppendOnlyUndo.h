// Undo of implementations whose lists mostly grow at their end.
#pragma once

#include <cstddef>
#include <vector>

#include "IPMStream.h"
#include "IPMUnknown.h"

namespace host {

// A persistent implementation whose lists a step most often only extends
// (the link manager's lists, a page's children). Before such a change it
// calls PreDirtyAppending instead of PreDirty: the step then keeps the
// lengths of the lists rather than a copy of them, and writes the state
// before the step only when undo needs it (or when a change that is not an
// extension is about to make the lengths no longer enough).
class AppendOnlyUndo {
 public:
  virtual ~AppendOnlyUndo() = default;
  // The length of each of its persistent lists, in a fixed order.
  virtual std::vector<std::size_t> ListLengths() const = 0;
  // Writes what ReadWrite would write were its lists cut back to `lengths`
  // (as ListLengths gave them; none longer than now).
  virtual void WriteWithListLengths(IPMStream* stream, const std::vector<std::size_t>& lengths) = 0;
};

// As PreDirty, for a change that only appends to the lists of `self` (an
// implementation of `boss` that is an AppendOnlyUndo).
void PreDirtyAppending(const IPMUnknown* boss, const IPMUnknown* self);

}  // namespace host
