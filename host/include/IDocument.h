// A document: the root object of its database.
#pragma once

#include <string>

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

class VCHOST_API IDocument : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IDOCUMENT;
  // The document's workspace, which carries its preferences.
  virtual UIDRef GetDocWorkSpace() const = 0;
  // The file the document was opened from or last saved to; empty for a new one.
  virtual std::string GetFilePath() const = 0;
};
