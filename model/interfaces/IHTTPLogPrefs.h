// The logging switches of the session.
#pragma once

#include "IPMStream.h"
#include "IPMUnknown.h"
#include "VarnelConnectorID.h"

// Persistent: four 16-bit values, in this order: HTTP logging, two reserved
// values, auth refresh logging. Found on the session workspace (the switches
// in force, changed only through HTTPLogPrefsCmd) and on the logging
// preferences command (the values to set). A missing object means every
// switch is off. Main thread only.
class IHTTPLogPrefs : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IHTTPLOGPREFS;
  // Positions of the four values for GetValue and SetValue.
  static constexpr int32 kHTTPLoggingValue = 1;
  static constexpr int32 kFirstReservedValue = 2;
  static constexpr int32 kSecondReservedValue = 3;
  static constexpr int32 kAuthRefreshLoggingValue = 4;

  // Non-zero: link state checks and downloads write their logs.
  virtual bool16 GetHTTPLogging() const = 0;
  // A value equal to the stored one leaves the object unmarked; a different
  // one marks it as about to change, then stores it.
  virtual void SetHTTPLogging(bool16 enabled) = 0;
  // Non-zero: token refresh requests write their log.
  virtual bool16 GetAuthRefreshLogging() const = 0;
  virtual void SetAuthRefreshLogging(bool16 enabled) = 0;
  // Always marks this object as about to change, then copies all four values
  // of `other`. A null `other` changes nothing.
  virtual void CopyLogPrefs(const IHTTPLogPrefs* other) = 0;
  // Transfers the four values, each as a 16-bit integer.
  virtual void ReadWrite(IPMStream* stream, ImplementationID implementation) = 0;

  // The value at `position` (1 to 4, see above); 0 for any other position.
  // The command uses these to carry the reserved values along.
  virtual int16 GetValue(int32 position) const = 0;
  // Stores `value` at `position` the way SetHTTPLogging does: only a
  // different value marks the object. Other positions are ignored.
  virtual void SetValue(int32 position, int16 value) = 0;
};
