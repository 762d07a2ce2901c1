// The logging switches: on the session workspace and on the logging
// preferences command.
#include "CPMUnknown.h"
#include "IHTTPLogPrefs.h"
#include "PlugIn.h"
#include "VarnelConnectorID.h"

// Main thread only.
class HTTPLogPrefs : public CPMUnknown<IHTTPLogPrefs> {
 public:
  explicit HTTPLogPrefs(IPMUnknown* boss) : CPMUnknown<IHTTPLogPrefs>(boss) {}

  // Positions count from 1 but the array from 0, hence the subtraction: position 4 is values_[3].
  bool16 GetHTTPLogging() const override { return values_[kHTTPLoggingValue - 1]; }
  void SetHTTPLogging(bool16 enabled) override { SetValue(kHTTPLoggingValue, enabled); }
  bool16 GetAuthRefreshLogging() const override { return values_[kAuthRefreshLoggingValue - 1]; }
  void SetAuthRefreshLogging(bool16 enabled) override { SetValue(kAuthRefreshLoggingValue, enabled); }

  void CopyLogPrefs(const IHTTPLogPrefs* other) override {
    if (other == nullptr) return;
    // One call covers the whole copy and precedes the first write; it runs even if no value
    // differs.
    PreDirty();
    for (int32 position = 1; position <= kValueCount; ++position) values_[position - 1] = other->GetValue(position);
  }

  void ReadWrite(IPMStream* stream, ImplementationID) override {
    if (stream == nullptr) return;
    // The array order and the 16-bit width are the stored layout, so changing either, or
    // kValueCount, would misread data saved earlier.
    for (int16& value : values_) stream->XferInt16(value);
  }

  int16 GetValue(int32 position) const override {
    // Positions 0 and 5, for example, read as 0, the same as a switch that is off.
    if (position < 1 || position > kValueCount) return 0;
    return values_[position - 1];
  }

  void SetValue(int32 position, int16 value) override {
    if (position < 1 || position > kValueCount) return;
    // An unchanged value returns before PreDirty, so setting a switch to its current state does
    // not mark the object.
    if (values_[position - 1] == value) return;
    PreDirty();
    values_[position - 1] = value;
  }

 private:
  static constexpr int32 kValueCount = 4;
  // HTTP logging, two reserved values, auth refresh logging; all off.
  int16 values_[kValueCount] = {0, 0, 0, 0};
};

CREATE_PERSIST_PMINTERFACE(HTTPLogPrefs, kHTTPLogPrefsImpl);
