// The host's ILink on link bosses.
#include "CPMUnknown.h"
#include "ILink.h"
#include "IPMStream.h"
#include "PlugIn.h"
#include "links/LinkIndex.h"

namespace host {

class LinkImpl : public CPMUnknown<ILink> {
 public:
  explicit LinkImpl(IPMUnknown* boss) : CPMUnknown<ILink>(boss) {}

  StoredState GetStoredState() const override { return storedState_; }
  void SetStoredState(StoredState state) override {
    if (state == storedState_) return;
    PreDirty();
    storedState_ = state;
  }
  UID GetResource() const override { return resource_; }
  void SetResource(UID resource) override {
    if (resource == resource_) return;
    PreDirty();
    resource_ = resource;
    if (LinkIndex* index = LinkIndexOf(::GetDataBase(this))) index->LinkResourceChanged(::GetUID(this), resource);
  }
  UID GetObject() const override { return object_; }
  void SetObject(UID object) override {
    if (object == object_) return;
    PreDirty();
    object_ = object;
  }
  int32 GetAutoUpdate() const override { return autoUpdate_; }
  void SetAutoUpdate(int32 value) override {
    if (value == autoUpdate_) return;
    PreDirty();
    autoUpdate_ = value;
  }

  // The link manager copies this from the resource when it creates the link; later changes to the
  // resource's stamp do not reach it by themselves.
  WideString GetResourceStamp() const override { return stamp_; }
  void SetResourceStamp(const WideString& stamp) override {
    if (stamp == stamp_) return;
    PreDirty();
    stamp_ = stamp;
  }

  // Resource UID, object UID, automatic-update value, resource stamp,
  // stored state.
  void ReadWrite(IPMStream* stream, ImplementationID) {
    // Undo, redo and a rolled-back command restore links from bytes; the
    // document's index no longer knows which resource this one uses.
    if (stream->IsReading()) {
      if (LinkIndex* index = LinkIndexOf(::GetDataBase(this))) index->Invalidate();
    }
    stream->XferReference(resource_);
    stream->XferReference(object_);
    stream->XferInt32(autoUpdate_);
    // Links saved before the stamp was kept end here; their stamp is unknown.
    if (stream->IsReading() && stream->GetPosition() >= stream->GetSize()) {
      stamp_ = WideString();
      storedState_ = kContentLinked;
      return;
    }
    stamp_.ReadWrite(stream);
    // Links saved before the stored state was kept end here: linked.
    if (stream->IsReading() && stream->GetPosition() >= stream->GetSize()) {
      storedState_ = kContentLinked;
      return;
    }
    int32 state = storedState_;
    stream->XferInt32(state);
    storedState_ = static_cast<StoredState>(state);
  }

 private:
  UID resource_ = kInvalidUID;
  UID object_ = kInvalidUID;
  int32 autoUpdate_ = 0;
  WideString stamp_;
  StoredState storedState_ = kContentLinked;
};

CREATE_PERSIST_PMINTERFACE(LinkImpl, kLinkImpl.Get());

}  // namespace host
