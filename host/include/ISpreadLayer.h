// The part of a document layer on one spread: it holds the spread's page
// items of that layer (its IHierarchy children, bottom first).
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"

// On kSpreadLayerBoss, whose IHierarchy parent is its spread. Persistent;
// changes are undoable. Main thread only.
class VCHOST_API ISpreadLayer : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ISPREADLAYER;

  // The document layer (ILayerList) this spread layer belongs to.
  virtual UID GetDocumentLayer() const = 0;
  virtual void SetDocumentLayer(UID layer) = 0;
};
