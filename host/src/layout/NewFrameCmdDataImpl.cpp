// The host's INewFrameCmdData: the data of the frame command.
#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "INewFrameCmdData.h"
#include "PlugIn.h"

namespace host {

// Not persistent. Main thread only.
class NewFrameCmdDataImpl : public CPMUnknown<INewFrameCmdData> {
 public:
  explicit NewFrameCmdDataImpl(IPMUnknown* boss) : CPMUnknown<INewFrameCmdData>(boss) {}

  // Stores the command's input only. The frame is left as it was, since it is the command's result
  // and not part of the request.
  void Set(IFramePlacement::FrameKind kind, const UIDRef& spreadLayer, const PMRect& bounds,
           const WideString& text) override {
    kind_ = kind;
    layer_ = spreadLayer;
    bounds_ = bounds;
    text_ = text;
  }
  IFramePlacement::FrameKind GetKind() const override { return kind_; }
  UIDRef GetSpreadLayer() const override { return layer_; }
  PMRect GetBounds() const override { return bounds_; }
  // Returns a reference into this object, so it lasts no longer than the data and changes with the
  // next Set.
  const WideString& GetText() const override { return text_; }
  UID GetFrame() const override { return frame_; }
  void SetFrame(UID frame) override { frame_ = frame; }

 private:
  IFramePlacement::FrameKind kind_ = IFramePlacement::kGraphicFrame;
  UIDRef layer_;
  PMRect bounds_;
  WideString text_;
  // Stays kInvalidUID until the command has made the frame and attached it to its layer.
  UID frame_ = kInvalidUID;
};

CREATE_PMINTERFACE(NewFrameCmdDataImpl, kNewFrameCmdDataImpl.Get());

}  // namespace host
