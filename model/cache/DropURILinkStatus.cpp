// The per-document marker of the asset URI that a drop is placing.
#include "CPMUnknown.h"
#include "IDropURILinkStatus.h"
#include "PlugIn.h"
#include "VarnelConnectorID.h"

// On every document's root object. Not persistent: nothing of it is written
// to the document. Main thread only (the drop command).
class DropURILinkStatus : public CPMUnknown<IDropURILinkStatus> {
 public:
  explicit DropURILinkStatus(IPMUnknown* boss) : CPMUnknown<IDropURILinkStatus>(boss) {}
  ~DropURILinkStatus() override {
    uri_.Clear();
    statusFlag_ = true;
  }

  void SetURI(const URI& uri) override {
    uri_ = uri;
    statusFlag_ = true;
  }
  bool HasURI() const override { return uri_.HasComponent(URI::kScheme); }
  void Reset() override {
    uri_ = URI();
    statusFlag_ = true;
  }
  URI GetURI() const override { return uri_; }
  bool GetStatusFlag() const override { return statusFlag_; }
  void SetStatusFlag(bool flag) override { statusFlag_ = flag; }

 private:
  URI uri_;
  bool statusFlag_ = true;
};

CREATE_PMINTERFACE(DropURILinkStatus, kDropURILinkStatusImpl);
