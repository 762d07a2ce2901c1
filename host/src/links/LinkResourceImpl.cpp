// The host's ILinkResource on link-resource bosses.
#include "CPMUnknown.h"
#include "ILinkResource.h"
#include "PlugIn.h"
#include "links/LinkIndex.h"
#include "links/LinkNames.h"

namespace host {

// Holds what is known about one link resource and streams it to and from the document. The
// persistent setters share one pattern: an equal value returns early, and otherwise PreDirty runs
// before the field changes, so setting the same value again never marks the object as changed. A
// new URI is also reported to the document's LinkIndex, and reading from a stream invalidates that
// index instead.
class LinkResourceImpl : public CPMUnknown<ILinkResource> {
 public:
  explicit LinkResourceImpl(IPMUnknown* boss) : CPMUnknown<ILinkResource>(boss) {}

  URI GetURI() const override { return uri_; }
  void SetURI(const URI& uri) override {
    if (uri == uri_) return;
    PreDirty();
    uri_ = uri;
    // Runs after the assignment, so the index gets the new URI. Without an index the change stays
    // local.
    if (LinkIndex* index = LinkIndexOf(::GetDataBase(this))) index->ResourceURIChanged(::GetUID(this), uri_);
  }
  WideString GetStamp() const override { return stamp_; }
  void SetStamp(const WideString& stamp) override {
    if (stamp == stamp_) return;
    PreDirty();
    stamp_ = stamp;
  }
  ResourceState GetState() const override { return state_; }
  void SetState(ResourceState state) override {
    if (state == state_) return;
    PreDirty();
    state_ = state;
  }
  ResourceState GetSecondaryState() const override { return secondaryState_; }
  // No PreDirty here: ReadWrite does not stream this field, so a change to it leaves nothing to
  // save.
  void SetSecondaryState(ResourceState state) override { secondaryState_ = state; }
  IDTime GetModificationTime() const override { return modified_; }
  void SetModificationTime(const IDTime& time) override {
    if (time.GetTime() == modified_.GetTime()) return;
    PreDirty();
    modified_ = time;
  }
  uint64 GetSize() const override { return size_; }
  void SetSize(uint64 size) override {
    if (size == size_) return;
    PreDirty();
    size_ = size;
  }
  WideString GetShortName(bool16 forUI) const override { return ShortNameOf(uri_, forUI != kFalse); }
  WideString GetLongName(bool16 forUI) const override { return LongNameOf(uri_, forUI != kFalse); }
  WideString GetFormatName() const override { return format_; }
  void SetFormatName(const WideString& format) override {
    if (format == format_) return;
    PreDirty();
    format_ = format;
  }

  // URI text, stamp, state, modification time, size.
  void ReadWrite(IPMStream* stream, ImplementationID) {
    // Undo, redo and a rolled-back command restore resources from bytes;
    // the document's index no longer knows this one's URI.
    if (stream->IsReading()) {
      if (LinkIndex* index = LinkIndexOf(::GetDataBase(this))) index->Invalidate();
    }
    // Reading goes through a local, as for state, time, size and format, so those fields change
    // only once the checks below have passed.
    WideString text(uri_.GetURI());
    text.ReadWrite(stream);
    stamp_.ReadWrite(stream);
    int32 state = state_;
    stream->XferInt32(state);
    int64 modified = static_cast<int64>(modified_.GetTime());
    stream->XferInt64(modified);
    // The cast keeps the bits: a size of 2^64 - 1 travels as -1 and is cast back to 2^64 - 1.
    int64 size = static_cast<int64>(size_);
    stream->XferInt64(size);
    // Resources saved before the format was kept end here; theirs is unknown.
    WideString format = format_;
    // The format has to stay last, because its presence is recognised only by bytes remaining
    // after the size.
    if (!stream->IsReading() || stream->GetPosition() < stream->GetSize()) format.ReadWrite(stream);
    if (!stream->IsReading() || stream->GetStreamState() != IPMStream::kStreamStateGood) return;
    // Relies on kAvailable and kInaccessible being the lowest and highest states; a state added
    // outside them would make its resources fail to read.
    if (state < kAvailable || state > kInaccessible) {
      stream->SetStreamState(IPMStream::kStreamStateFailure);
      return;
    }
    // Assigned directly, not through SetURI, so a read neither dirties the object nor reports a
    // URI change to the index.
    uri_.SetURI(text);
    state_ = static_cast<ResourceState>(state);
    modified_.SetTime(static_cast<uint64>(modified));
    size_ = static_cast<uint64>(size);
    format_ = format;
  }

 private:
  URI uri_;
  WideString stamp_;
  ResourceState state_ = kAvailable;
  ResourceState secondaryState_ = kAvailable;  // not persistent
  IDTime modified_;
  uint64 size_ = 0;
  WideString format_;
};

CREATE_PERSIST_PMINTERFACE(LinkResourceImpl, kLinkResourceImpl.Get());

}  // namespace host
