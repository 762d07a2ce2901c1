// The parameters of one DropURICmd: where and how one dropped URI is placed.
#pragma once

#include "IPMUnknown.h"
#include "PMPoint.h"
#include "UIDRef.h"
#include "URI.h"
#include "VarnelConnectorUIID.h"

class IFramePlacement;

// The drop modes: what the command does with the imported item.
enum DropMode : int32 {
  kDropModePlaceFreely = 0,     // placed at the drop point on the target layer
  kDropModeIntoFrame = 1,       // put into the frame under the drop point
  kDropModeIntoText = 2,        // inserted into the text selection by the import provider
  kDropModeLoadPlaceGun = 3,    // only loaded into the document's place gun
};

// On the drop command's boss. Holds one counted reference on each interface
// it stores: replacing one releases the old, destruction releases both.
// Main thread only. Operations in this order.
class IDropURICmdData : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IDROPURICMDDATA;

  // Stores everything, `object` as the auxiliary target; answers `mode`.
  virtual int32 SetWithAuxTarget(const PMPoint& dropPoint, const UIDRef& targetRef, const URI& uri, int32 uiFlags,
                                 const UIDRef& documentRef, IPMUnknown* object, int32 mode) = 0;
  // Stores everything, `hitFrame` as the frame under the drop point (null:
  // none). The setter the drop target uses.
  virtual void Set(const PMPoint& dropPoint, const UIDRef& targetRef, const URI& uri, int32 uiFlags,
                   const UIDRef& documentRef, IFramePlacement* hitFrame, int32 mode) = 0;
  // The drop location, in the coordinates of the spread that receives it.
  virtual PMPoint GetDropPoint() const = 0;
  // The layer that receives new page items; its database is the document's.
  virtual UIDRef GetTargetRef() const = 0;
  virtual URI GetURI() const = 0;
  // The host's user-interface level for the import.
  virtual int32 GetUIFlags() const = 0;
  virtual UIDRef GetDocumentRef() const = 0;
  // Not counted: valid while the data holds it.
  virtual IFramePlacement* GetHitFrame() const = 0;
  virtual IPMUnknown* GetAuxTarget() const = 0;
  // One of DropMode.
  virtual int32 GetMode() const = 0;
};
