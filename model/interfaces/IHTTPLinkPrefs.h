// The link preference: which rendition of a Korvex asset the user prefers.
#pragma once

#include "IPMStream.h"
#include "IPMUnknown.h"
#include "VarnelConnectorID.h"

// Persistent. Found on the session workspace (the session-wide preference,
// changed only through HTTPLinkPrefsCmd), on each document's workspace (a
// copy made when the document was created) and on the link preferences
// command (the value to set). Main thread only.
class IHTTPLinkPrefs : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IHTTPLINKPREFS;
  static constexpr int32 kLowResolution = 0;
  static constexpr int32 kHighResolution = 1;

  virtual int32 GetLinkResolution() const = 0;
  // An equal value changes nothing and leaves the object unmarked; a
  // different one marks the object as about to change, then stores it.
  virtual void SetLinkResolution(int32 resolution) = 0;
  // Always marks this object as about to change, then stores the value of
  // `other`. A null `other` changes nothing.
  virtual void CopyLinkResolution(const IHTTPLinkPrefs* other) = 0;
  // Transfers exactly one 32-bit integer.
  virtual void ReadWrite(IPMStream* stream, ImplementationID implementation) = 0;
};
