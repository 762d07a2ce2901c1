// The data of the frame command (kNewFrameCmdBoss): which frame to make where.
#pragma once

#include "IFramePlacement.h"
#include "IPMUnknown.h"
#include "LayoutIDs.h"
#include "PMRect.h"
#include "UIDRef.h"
#include "WideString.h"

// Not persistent (command data). Main thread only.
class VCHOST_API INewFrameCmdData : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_INEWFRAMECMDDATA;

  // A frame of `kind` (IFramePlacement::FrameKind) with `bounds` (in the
  // spread's coordinates) on `spreadLayer`; a text frame's story starts
  // with `text` (which may not hold ITextModel::kAnchorCharacter).
  virtual void Set(IFramePlacement::FrameKind kind, const UIDRef& spreadLayer, const PMRect& bounds,
                   const WideString& text) = 0;
  virtual IFramePlacement::FrameKind GetKind() const = 0;
  virtual UIDRef GetSpreadLayer() const = 0;
  virtual PMRect GetBounds() const = 0;
  virtual const WideString& GetText() const = 0;
  // Filled by the command when it succeeded: the new frame; kInvalidUID before.
  virtual UID GetFrame() const = 0;
  virtual void SetFrame(UID frame) = 0;
};
