// The link preference object: session workspace, document workspaces and the
// link preferences command.
#include "CPMUnknown.h"
#include "IHTTPLinkPrefs.h"
#include "PlugIn.h"
#include "VarnelConnectorID.h"

// Main thread only.
class HTTPLinkPrefs : public CPMUnknown<IHTTPLinkPrefs> {
 public:
  explicit HTTPLinkPrefs(IPMUnknown* boss) : CPMUnknown<IHTTPLinkPrefs>(boss) {}

  int32 GetLinkResolution() const override { return linkResolution_; }

  void SetLinkResolution(int32 resolution) override {
    if (resolution == linkResolution_) return;
    // Must come before the assignment: the snapshot that undo relies on has to hold the old value.
    PreDirty();
    linkResolution_ = resolution;
  }

  // Unlike SetLinkResolution, this marks the object as changed even when both resolutions are
  // equal; a null source changes nothing.
  void CopyLinkResolution(const IHTTPLinkPrefs* other) override {
    if (other == nullptr) return;
    PreDirty();
    linkResolution_ = other->GetLinkResolution();
  }

  void ReadWrite(IPMStream* stream, ImplementationID) override {
    // The same call loads or saves, depending on the stream's direction.
    if (stream != nullptr) stream->XferInt32(linkResolution_);
  }

 private:
  int32 linkResolution_ = IHTTPLinkPrefs::kLowResolution;
};

CREATE_PERSIST_PMINTERFACE(HTTPLinkPrefs, kHTTPLinkPrefsImpl);
