// A document's layers, bottom first, and the layer new page items go to.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"

// On the document's root object. Every spread has one spread layer per
// document layer (ISpreadLayer), in the same order. Persistent; changes are
// undoable. Main thread only.
class VCHOST_API ILayerList : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ILAYERLIST;

  virtual int32 GetLayerCount() const = 0;
  // The document layer at `index` (0 is the bottom one); kInvalidUID when
  // `index` is out of range.
  virtual UID GetNthLayer(int32 index) const = 0;
  // -1 when `layer` is not one of the document's layers.
  virtual int32 GetLayerIndex(UID layer) const = 0;
  // Inserts a document layer (an object of kDocumentLayerBoss of the same
  // database) at `index` (clamped; -1 puts it on top). The caller gives every
  // spread its spread layer for it.
  virtual void InsertLayer(UID layer, int32 index = -1) = 0;
  // The layer new page items go to: the one set last, else the top layer;
  // kInvalidUID when the document has no layer.
  virtual UID GetActiveLayer() const = 0;
  // Ignored for a UID that is not one of the document's layers.
  virtual void SetActiveLayer(UID layer) = 0;
};
