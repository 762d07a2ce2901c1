// The parameters of one DropURICmd: where and how one dropped URI is placed.
#pragma once

#include <string>
#include <vector>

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

// One thing the command placed, as it left it. Whoever reads it later checks
// it against the document: a step taken back since leaves it behind.
struct DropPlacement {
  enum class Kind : int32 {
    kPageItem,     // `item` was put on a spread, anchored in the text or loaded into the place gun
    kFilledFrame,  // the frame `item` took the imported content as link `link`
    kText,         // `text` went into `story` at `position`, where nothing was selected
  };
  Kind kind = Kind::kPageItem;
  UID item = kInvalidUID;
  UID link = kInvalidUID;   // kFilledFrame
  UID story = kInvalidUID;  // kText
  int32 position = -1;      // kText
  std::string text;         // kText, UTF-8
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

  // What the command placed, in the order it placed it, for whoever
  // processed it (the headless host's drop command reports it): empty before
  // it ran and when it placed nothing.
  virtual void AddPlacement(const DropPlacement& placement) = 0;
  virtual const std::vector<DropPlacement>& GetPlacements() const = 0;
};
