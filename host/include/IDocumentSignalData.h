// The document a document signal is about.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

class VCHOST_API IDocumentSignalData : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IDOCUMENTSIGNALDATA;
  // The document's root object (its IDocument).
  virtual UIDRef GetDocument() const = 0;
};
