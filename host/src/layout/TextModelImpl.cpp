// The host's ITextModel on stories.
#include <algorithm>

#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "IHierarchy.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "PlugIn.h"

namespace host {

// Persistent: the text. The n-th anchor character stands for the story's
// n-th IHierarchy child, so the two are changed together. Main thread only.
class TextModelImpl : public CPMUnknown<ITextModel> {
 public:
  explicit TextModelImpl(IPMUnknown* boss) : CPMUnknown<ITextModel>(boss) {}

  int32 GetLength() const override { return text_.Length(); }

  // A negative count, or one past the end, means everything up to the end: on six units, start 4
  // with count 10 gives the last two. A start equal to the length is valid and gives an empty
  // string.
  WideString GetText(int32 start, int32 count) const override {
    if (start < 0 || start > GetLength()) return WideString();
    const int32 available = GetLength() - start;
    const int32 length = count < 0 || count > available ? available : count;
    return WideString(text_.u16().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
  }

  ErrorCode InsertText(int32 position, const WideString& text) override {
    if (position < 0 || position > GetLength()) return kFailure;
    // An anchor character typed in as plain text would have no child behind it, and each later
    // anchor would then resolve to the wrong item. Anchors therefore enter only through
    // InsertAnchoredItem.
    if (text.u16().find(kAnchorCharacter) != std::u16string::npos) return kFailure;
    if (text.IsEmpty()) return kSuccess;
    PreDirty();
    std::u16string changed = text_.u16();
    changed.insert(static_cast<std::size_t>(position), text.u16());
    text_ = WideString(std::move(changed));
    return kSuccess;
  }

  ErrorCode DeleteText(int32 position, int32 count, UIDList& removedItems) override {
    // The count is compared with what is left after position, not added to it, so a huge count
    // cannot overflow int32.
    if (position < 0 || count < 0 || position > GetLength() || count > GetLength() - position) return kFailure;
    if (count == 0) return kSuccess;
    InterfacePtr<IHierarchy> node(this, UseDefaultIID());
    // Both counts must be taken while text_ still holds the range. With anchors at 0, 2 and 3,
    // deleting two units from position 2 gives first = 1 and removed = 3 - 1 = 2, so children 1
    // and 2 go.
    const int32 first = AnchorsBefore(position);
    const int32 removed = AnchorsBefore(position + count) - first;
    std::vector<UID> items;
    // The UIDs are collected before any child is removed, because each removal shifts the indices
    // of the children after it.
    for (int32 index = 0; node && index < removed; ++index) items.push_back(node->GetChildUID(first + index));
    PreDirty();
    std::u16string changed = text_.u16();
    changed.erase(static_cast<std::size_t>(position), static_cast<std::size_t>(count));
    text_ = WideString(std::move(changed));
    for (UID item : items) {
      // The list has entries only when node was found, so node is not null here.
      node->RemoveChild(item);
      InterfacePtr<IHierarchy> itemNode(::GetDataBase(this), item, UseDefaultIID());
      if (itemNode) itemNode->SetParentUID(kInvalidUID);
      // The items are detached but still exist in the database; the caller decides their fate, as
      // ClearContent of the text frame placement does by deleting them.
      removedItems.Append(item);
    }
    return kSuccess;
  }

  ErrorCode InsertAnchoredItem(int32 position, UID item) override {
    if (position < 0 || position > GetLength()) return kFailure;
    InterfacePtr<IHierarchy> node(this, UseDefaultIID());
    InterfacePtr<IHierarchy> itemNode(::GetDataBase(this), item, UseDefaultIID());
    // An item has at most one anchor in a story, since GetAnchorPosition and the child list could
    // not tell two apart.
    if (!node || !itemNode || item == ::GetUID(this) || GetAnchorPosition(item) >= 0) return kFailure;
    PreDirty();
    std::u16string changed = text_.u16();
    changed.insert(changed.begin() + position, kAnchorCharacter);
    // The new child takes the number of anchors before position, so later anchors and later
    // children both move up by one and stay paired.
    const int32 index = AnchorsBefore(position);
    text_ = WideString(std::move(changed));
    // The old parent has to be looked up before SetParentUID overwrites it.
    InterfacePtr<IHierarchy> oldParent(::GetDataBase(this), itemNode->GetParentUID(), UseDefaultIID());
    if (oldParent) oldParent->RemoveChild(item);
    itemNode->SetParentUID(::GetUID(this));
    node->AddChild(item, index);
    return kSuccess;
  }

  UID GetAnchoredItem(int32 position) const override {
    if (position < 0 || position >= GetLength() || text_[static_cast<std::size_t>(position)] != kAnchorCharacter)
      return kInvalidUID;
    InterfacePtr<IHierarchy> node(this, UseDefaultIID());
    return node ? node->GetChildUID(AnchorsBefore(position)) : kInvalidUID;
  }

  // Walks the text and counts anchors as it goes, so the running count is the child index of the
  // anchor at hand. Gives -1 when no anchor stands for the item.
  int32 GetAnchorPosition(UID item) const override {
    InterfacePtr<IHierarchy> node(this, UseDefaultIID());
    if (!node || item == kInvalidUID) return -1;
    int32 anchor = 0;
    for (int32 position = 0; position < GetLength(); ++position) {
      if (text_[static_cast<std::size_t>(position)] != kAnchorCharacter) continue;
      if (node->GetChildUID(anchor) == item) return position;
      ++anchor;
    }
    return -1;
  }

  void ReadWrite(IPMStream* stream, ImplementationID) { text_.ReadWrite(stream); }

 private:
  // Counts the anchors in front of position, not one at position itself, which makes the result
  // that anchor's child index. Callers check that position lies between 0 and the length.
  int32 AnchorsBefore(int32 position) const {
    const auto& units = text_.u16();
    return static_cast<int32>(std::count(units.begin(), units.begin() + position, kAnchorCharacter));
  }

  WideString text_;
};

CREATE_PERSIST_PMINTERFACE(TextModelImpl, kTextModelImpl.Get());

}  // namespace host
