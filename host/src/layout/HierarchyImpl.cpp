// The host's IHierarchy on spreads, pages and page items.
#include <algorithm>
#include <vector>

#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "IHierarchy.h"
#include "PlugIn.h"
#include "commands/AppendOnlyUndo.h"
#include "databases/UIDVectorTransfer.h"

namespace host {

// Persistent: the parent's UID, then the children's. Main thread only.
class HierarchyImpl : public CPMUnknown<IHierarchy>, public AppendOnlyUndo {
 public:
  explicit HierarchyImpl(IPMUnknown* boss) : CPMUnknown<IHierarchy>(boss) {}

  UID GetParentUID() const override { return parent_; }
  // Changes this side of the link only: the parent's child list is left to the caller, through
  // AddChild and RemoveChild.
  void SetParentUID(UID parent) override {
    if (parent == parent_) return;
    PreDirty();
    parent_ = parent;
  }
  int32 GetChildCount() const override { return static_cast<int32>(children_.size()); }
  UID GetChildUID(int32 index) const override {
    if (index < 0 || index >= GetChildCount()) return kInvalidUID;
    return children_[static_cast<std::size_t>(index)];
  }
  void AddChild(UID child, int32 index) override {
    // A child already listed keeps its position, so moving it takes a RemoveChild first.
    if (child == kInvalidUID || std::find(children_.begin(), children_.end(), child) != children_.end()) return;
    const int32 count = GetChildCount();
    // An index out of range appends: with 3 children, -1, 3 and 7 all give 3, while 1 inserts
    // before the second.
    const int32 at = index < 0 || index > count ? count : index;
    // A child added last (each placing on a page) only extends the list.
    if (at == count) {
      PreDirtyAppending(GetBoss(), this);
    } else {
      PreDirty();
    }
    children_.insert(children_.begin() + at, child);
  }
  ErrorCode RemoveChild(UID child) override {
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found == children_.end()) return kFailure;
    // Comes after the search, so a child that is not found leaves the object unmarked.
    PreDirty();
    children_.erase(found);
    return kSuccess;
  }

  std::vector<std::size_t> ListLengths() const override { return {children_.size()}; }
  // Writes the list as it was at an earlier length: appending leaves the first entries alone, so
  // with children A, B, C and a length of 2 it writes A, B. The parent is written as it is now.
  // Field order must match ReadWrite.
  void WriteWithListLengths(IPMStream* stream, const std::vector<std::size_t>& lengths) override {
    if (stream->IsReading() || lengths.size() != 1) return;
    int32 parent = static_cast<int32>(parent_);
    stream->XferInt32(parent);
    std::vector<UID> children(children_.begin(),
                              children_.begin() + static_cast<std::ptrdiff_t>(std::min(lengths[0], children_.size())));
    TransferUIDVector(stream, children);
  }

  void ReadWrite(IPMStream* stream, ImplementationID) {
    // One path serves both directions: reading replaces the local value, writing leaves it
    // unchanged.
    int32 parent = static_cast<int32>(parent_);
    stream->XferInt32(parent);
    parent_ = static_cast<UID>(parent);
    TransferUIDVector(stream, children_);
  }

 private:
  UID parent_ = kInvalidUID;
  std::vector<UID> children_;
};

CREATE_PERSIST_PMINTERFACE(HierarchyImpl, kHierarchyImpl.Get());

}  // namespace host
