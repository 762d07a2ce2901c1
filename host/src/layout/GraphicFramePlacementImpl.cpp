// The host's IFramePlacement on graphic frames.
#include "LayoutIDs.h"
#include "IPageItemLink.h"
#include "IPlaceGun.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "layout/FramePlacement.h"
#include "layout/LayoutTree.h"

namespace host {

// A graphic frame shows the content of one link (IPageItemLink). Main thread only.
class GraphicFramePlacementImpl : public FramePlacement {
 public:
  explicit GraphicFramePlacementImpl(IPMUnknown* boss) : FramePlacement(boss) {}

  bool16 AcceptsContent(bool16 replacing) const override {
    return replacing || GetContentLink() == kInvalidUID ? kTrue : kFalse;
  }

  UID GetContentLink() const override {
    InterfacePtr<IPageItemLink> link(this, UseDefaultIID());
    return link ? link->GetLink() : kInvalidUID;
  }

  bool16 IsEmpty() const override { return GetContentLink() == kInvalidUID ? kTrue : kFalse; }

  ErrorCode TakeItem(const UIDRef& item) override {
    IDataBase* database = DataBase();
    if (item.GetDataBase() != database || item.GetUID() == Self() ||
        database->GetClass(item.GetUID()) != kGraphicPageItemBoss)
      return kFailure;
    InterfacePtr<IFramePlacement> taken(item, UseDefaultIID());
    InterfacePtr<IPageItemLink> takenLink(item, UseDefaultIID());
    if (!taken || !takenLink || taken->GetSpread() != kInvalidUID || LayoutTree::IsAnchored(database, item.GetUID()))
      return kFailure;
    const UID link = takenLink->GetLink();
    // The link moves: the item lets go of it first, so deleting the item
    // leaves it alone.
    takenLink->SetLink(kInvalidUID);
    LayoutTree::SetFrameLink(database, Self(), link);
    LayoutTree::DeleteItem(database, item.GetUID());
    return kSuccess;
  }

  ErrorCode ClearContent() override {
    LayoutTree::SetFrameLink(DataBase(), Self(), kInvalidUID);
    return kSuccess;
  }

  UID GetStory() const override { return kInvalidUID; }
  int32 GetFrameKind() const override { return kGraphicFrame; }
};

CREATE_PMINTERFACE(GraphicFramePlacementImpl, kGraphicFramePlacementImpl.Get());

}  // namespace host
