// The answers exchanged while a drag is tracked: whether data can be
// converted, and how a drop target would take a drag.
#pragma once

#include "PMFlavor.h"
#include "PMTypes.h"

namespace DragDrop {

// What a drop would do with the dragged data.
enum DropEffect : int32 {
  kDropWillNothing = 0,
  kDropWillCopy = 1,  // the data is copied into the target; the source keeps it
  kDropWillMove = 2,
};

// How a target helper takes the data at the drop.
enum DataConversion : int32 {
  kHelperConverts = 0,  // the helper internalizes the data itself when it handles the drop
};

// Priorities of target helpers: among the helpers that accept a drag, the
// one with the highest priority handles it; the host's own helpers answer
// kDefaultHelperPriority.
inline constexpr int32 kDefaultHelperPriority = 100;

// A data exchange handler's or a data object's answer: can the data be
// converted from (or is it offered as) `flavor`. The last two fields say how
// and with which priority; zero when not used.
struct DataExchangeResponse {
  bool16 canDo = kFalse;
  PMFlavor flavor = kNoFlavor;
  int32 conversion = 0;
  int32 priority = 0;

  bool16 CanDo() const { return canDo; }
  friend bool operator==(const DataExchangeResponse&, const DataExchangeResponse&) = default;
};

// A drop target's (or its flavor helper's) answer to a drag, fields in this
// order: can accept, the flavor it would take, how it converts
// (DataConversion), its priority, the drop effect (DropEffect), and flags for
// the target (none defined: 0).
struct TargetResponse {
  bool16 canAccept = kFalse;
  PMFlavor flavor = kNoFlavor;
  int32 conversion = 0;
  int32 priority = 0;
  int32 dropEffect = kDropWillNothing;
  int32 targetFlags = 0;

  bool16 CanAccept() const { return canAccept; }
  friend bool operator==(const TargetResponse&, const TargetResponse&) = default;
};

// The refusal: the user sees the host's refusal cursor.
inline constexpr TargetResponse kWontAcceptTargetResponse{};

// What the target's drop operation is asked to do.
enum eCommandType : int32 {
  kDropCommand = 1,  // the user let go over the target
};

}  // namespace DragDrop
