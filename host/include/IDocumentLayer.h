// One layer of a document.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"
#include "WideString.h"

// On kDocumentLayerBoss. Persistent; changes are undoable. Main thread only.
class VCHOST_API IDocumentLayer : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IDOCUMENTLAYER;

  virtual WideString GetName() const = 0;
  virtual void SetName(const WideString& name) = 0;
};
