// The host's ILink on link bosses.
#include "CPMUnknown.h"
#include "ILink.h"
#include "IPMStream.h"
#include "PlugIn.h"

namespace host {

class LinkImpl : public CPMUnknown<ILink> {
 public:
  explicit LinkImpl(IPMUnknown* boss) : CPMUnknown<ILink>(boss) {}

  UID GetResource() const override { return resource_; }
  void SetResource(UID resource) override {
    if (resource == resource_) return;
    PreDirty();
    resource_ = resource;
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

  // Resource UID, object UID, automatic-update value.
  void ReadWrite(IPMStream* stream, ImplementationID) {
    int32 resource = static_cast<int32>(resource_);
    int32 object = static_cast<int32>(object_);
    stream->XferInt32(resource);
    stream->XferInt32(object);
    stream->XferInt32(autoUpdate_);
    resource_ = static_cast<UID>(resource);
    object_ = static_cast<UID>(object);
  }

 private:
  UID resource_ = kInvalidUID;
  UID object_ = kInvalidUID;
  int32 autoUpdate_ = 0;
};

CREATE_PERSIST_PMINTERFACE(LinkImpl, kLinkImpl.Get());

}  // namespace host
