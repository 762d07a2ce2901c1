// The resolution that the last resolution switch left on a link resource,
// stored with the document on the resource.
#pragma once

#include "IPMStream.h"
#include "IPMUnknown.h"
#include "VarnelConnectorID.h"

// The resolution itself lives in the resource's ILinkResourceInfo, which is
// not persistent, so the host's undo cannot restore it. The switch commands
// write it here as well, inside their undo step; after an undo or a redo they
// give the resource's ILinkResourceInfo the value found here again. Not read
// when a document is opened (the resolution then comes from the stamp).
// 0 until a switch wrote it. Persistent form: one 32-bit integer. Main
// thread only.
class IResolutionRecord : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IRESOLUTIONRECORD;

  virtual int32 GetResolution() const = 0;
  // Stores `resolution` when it differs. With `undoable` false the change is
  // not part of the undo step being recorded: a switch first brings the
  // record in line with the resolution in force, so that the step's
  // snapshot holds what undo must give back.
  virtual void SetResolution(int32 resolution, bool16 undoable) = 0;
  virtual void ReadWrite(IPMStream* stream, ImplementationID implementation) = 0;
};
