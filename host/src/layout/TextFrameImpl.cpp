// The host's ITextFrame on text frames.
#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "ITextFrame.h"
#include "PlugIn.h"

namespace host {

// Persistent: the story's UID. Main thread only.
class TextFrameImpl : public CPMUnknown<ITextFrame> {
 public:
  explicit TextFrameImpl(IPMUnknown* boss) : CPMUnknown<ITextFrame>(boss) {}

  UID GetStory() const override { return story_; }
  void SetStory(UID story) override {
    if (story == story_) return;
    PreDirty();
    story_ = story;
  }

  void ReadWrite(IPMStream* stream, ImplementationID) { stream->XferReference(story_); }

 private:
  UID story_ = kInvalidUID;
};

CREATE_PERSIST_PMINTERFACE(TextFrameImpl, kTextFrameImpl.Get());

}  // namespace host
