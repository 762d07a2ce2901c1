// A node of a document's layout tree: spreads hold pages, pages hold page
// items (later: layers between spreads and page items, frames holding content).
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"

// Parent and children are objects of the same database. Persistent; changes
// are undoable. The tree is kept consistent by the caller: AddChild does not
// set the child's parent, and a child has one parent. Main thread only.
class VCHOST_API IHierarchy : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IHIERARCHY;

  // kInvalidUID for the top of the tree (a spread: its parent is the document).
  virtual UID GetParentUID() const = 0;
  virtual void SetParentUID(UID parent) = 0;
  virtual int32 GetChildCount() const = 0;
  // kInvalidUID when `index` is out of range.
  virtual UID GetChildUID(int32 index) const = 0;
  // Inserts at `index` (clamped; -1 appends). A child already present is not added again.
  virtual void AddChild(UID child, int32 index = -1) = 0;
  // kFailure when `child` is not a child of this node.
  virtual ErrorCode RemoveChild(UID child) = 0;
};
