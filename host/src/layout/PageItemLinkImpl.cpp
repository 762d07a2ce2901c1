// The host's IPageItemLink on graphic page items.
#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "IPageItemLink.h"
#include "PlugIn.h"

namespace host {

// Persistent: the link's UID. Main thread only.
class PageItemLinkImpl : public CPMUnknown<IPageItemLink> {
 public:
  explicit PageItemLinkImpl(IPMUnknown* boss) : CPMUnknown<IPageItemLink>(boss) {}

  UID GetLink() const override { return link_; }
  void SetLink(UID link) override {
    if (link == link_) return;
    PreDirty();
    link_ = link;
  }

  void ReadWrite(IPMStream* stream, ImplementationID) {
    int32 value = static_cast<int32>(link_);
    stream->XferInt32(value);
    link_ = static_cast<UID>(value);
  }

 private:
  UID link_ = kInvalidUID;
};

CREATE_PERSIST_PMINTERFACE(PageItemLinkImpl, kPageItemLinkImpl.Get());

}  // namespace host
