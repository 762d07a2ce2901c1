// The data of the link-resource state-update command, on its boss.
#include "CPMUnknown.h"
#include "ILinkResourceStateUpdateCmdData.h"
#include "PlugIn.h"

namespace host {

// Command data lives on the command's boss, outside any database.
class LinkResourceStateUpdateCmdData : public CPMUnknown<ILinkResourceStateUpdateCmdData> {
 public:
  explicit LinkResourceStateUpdateCmdData(IPMUnknown* boss) : CPMUnknown<ILinkResourceStateUpdateCmdData>(boss) {}

  // Independent of the action: Reset leaves both values alone, so this may be called before or
  // after an action setter.
  void SetResource(const UIDRef& resource, bool16 notifyObservers) override {
    resource_ = resource;
    notifyObservers_ = notifyObservers;
  }
  UIDRef GetResource() const override { return resource_; }
  bool16 GetNotifyObservers() const override { return notifyObservers_; }

  // Actions replace one another and do not add up. SetStampAction followed by SetSizeAction(5)
  // leaves kSizeAction with size 5 and an empty stamp.
  void SetURIAction(const URI& uri) override {
    Reset(kURIAction);
    uri_ = uri;
  }
  void SetStateAction(ILinkResource::ResourceState state, const WideString& stamp, const IDTime& time,
                      uint64 size) override {
    Reset(kStateAction);
    state_ = state;
    stamp_ = stamp;
    time_ = time;
    size_ = size;
  }
  void SetStampAction(const WideString& stamp, const IDTime& time, uint64 size) override {
    Reset(kStampAction);
    stamp_ = stamp;
    time_ = time;
    size_ = size;
  }
  void SetModificationTimeAction(const IDTime& time) override {
    Reset(kModificationTimeAction);
    time_ = time;
  }
  void SetSizeAction(uint64 size) override {
    Reset(kSizeAction);
    size_ = size;
  }

  // Read this before the values: a getter whose value the action does not carry returns a default,
  // so a size of 0 can mean either a given zero or no size at all.
  Action GetAction() const override { return action_; }
  URI GetURI() const override { return uri_; }
  ILinkResource::ResourceState GetState() const override { return state_; }
  WideString GetStamp() const override { return stamp_; }
  IDTime GetModificationTime() const override { return time_; }
  uint64 GetSize() const override { return size_; }

 private:
  // Each action setter calls this first and then stores its own values; called afterwards, it
  // would wipe them.
  void Reset(Action action) {
    action_ = action;
    uri_ = URI();
    state_ = ILinkResource::kAvailable;
    stamp_ = WideString();
    time_ = IDTime();
    size_ = 0;
  }

  UIDRef resource_;
  // Until SetResource is called, the command's DoNotify returns without telling observers.
  bool16 notifyObservers_ = kFalse;
  // A command processed while this is still kNoAction writes nothing and sets the global error
  // code to kFailure.
  Action action_ = kNoAction;
  URI uri_;
  ILinkResource::ResourceState state_ = ILinkResource::kAvailable;
  WideString stamp_;
  IDTime time_;
  uint64 size_ = 0;
};

CREATE_PMINTERFACE(LinkResourceStateUpdateCmdData, kLinkResourceStateUpdateCmdDataImpl.Get());

}  // namespace host
