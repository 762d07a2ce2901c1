// The host's IImportPreference on document workspaces.
#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "IImportPreference.h"
#include "PlugIn.h"

namespace host {

// Persistent: one boolean. Main thread only.
class ImportPreferenceImpl : public CPMUnknown<IImportPreference> {
 public:
  explicit ImportPreferenceImpl(IPMUnknown* boss) : CPMUnknown<IImportPreference>(boss) {}

  bool16 Get() const override { return value_; }
  void Set(bool16 value) override {
    // Callers may pass other nonzero values; 2 becomes kTrue here, so setting 2 over a stored
    // kTrue counts as no change and skips PreDirty.
    const bool16 normalised = value ? kTrue : kFalse;
    if (normalised == value_) return;
    PreDirty();
    value_ = normalised;
  }

  void ReadWrite(IPMStream* stream, ImplementationID) {
    stream->XferBool(value_);
    // Set compares against kTrue and kFalse, so a value just read is brought to one of them too.
    // When writing, this changes nothing.
    value_ = value_ ? kTrue : kFalse;
  }

 private:
  bool16 value_ = kFalse;
};

CREATE_PERSIST_PMINTERFACE(ImportPreferenceImpl, kImportPreferenceImpl.Get());

}  // namespace host
