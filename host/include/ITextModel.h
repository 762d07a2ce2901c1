// The text of a story: UTF-16 text in which each anchored item (an inline
// graphic) stands as one kAnchorCharacter.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"
#include "UIDList.h"
#include "WideString.h"

// On kStoryBoss. Positions count UTF-16 units from 0 to GetLength(). The
// items anchored in the story are its IHierarchy children, in text order.
// Persistent; changes are undoable. Main thread only.
class VCHOST_API ITextModel : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ITEXTMODEL;

  // U+FFFC OBJECT REPLACEMENT CHARACTER.
  static constexpr char16_t kAnchorCharacter = u'\uFFFC';

  virtual int32 GetLength() const = 0;
  // The text from `start` (count -1: to the end); empty for a range outside the story.
  virtual WideString GetText(int32 start = 0, int32 count = -1) const = 0;
  // kFailure, nothing changed, when `position` is outside the story or
  // `text` holds kAnchorCharacter (only InsertAnchoredItem puts one in).
  virtual ErrorCode InsertText(int32 position, const WideString& text) = 0;
  // Deletes `count` units from `position`; the items anchored there are
  // appended to `removedItems` (no longer children of the story; the caller
  // deletes them). kFailure, nothing changed, for a range outside the story.
  virtual ErrorCode DeleteText(int32 position, int32 count, UIDList& removedItems) = 0;
  // Anchors page item `item` at `position` (one kAnchorCharacter) and makes
  // it a child of the story. kFailure, nothing changed, when `position` is
  // outside the story or `item` is anchored already.
  virtual ErrorCode InsertAnchoredItem(int32 position, UID item) = 0;
  // The item anchored at `position`; kInvalidUID when none is.
  virtual UID GetAnchoredItem(int32 position) const = 0;
  // Where `item` is anchored; -1 when it is not anchored in this story.
  virtual int32 GetAnchorPosition(UID item) const = 0;
};
