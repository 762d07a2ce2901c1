// What a layout view works on: its document, its current spread and the
// layer that receives new page items.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"
#include "UIDRef.h"

class IDataBase;
class IDocument;

// On kLayoutViewBoss. Not persistent (the current spread is the view's, not
// the document's). Main thread only.
class VCHOST_API ILayoutControlData : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ILAYOUTCONTROLDATA;

  // Null once the document has been closed.
  virtual IDataBase* GetDataBase() const = 0;
  // The document's IDocument, not counted (valid while it is open); null
  // once it has been closed.
  virtual IDocument* GetDocument() const = 0;
  // The current spread: the first spread of a new view; kInvalidUIDRef when
  // the document has none (or the spread was removed since).
  virtual UIDRef GetSpreadRef() const = 0;
  // Makes `spread` current; ignored unless it is a spread of this view's
  // document. The host's set-spread command (kSetSpreadCmdBoss) calls it.
  virtual void SetSpreadRef(const UIDRef& spread) = 0;
  // The spread layer of the current spread that belongs to the document's
  // active layer (ILayerList::GetActiveLayer); kInvalidUIDRef when there is none.
  virtual UIDRef GetTargetLayerRef() const = 0;
};
