// The data of DropURICmd.
#include "CPMUnknown.h"
#include "IFramePlacement.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "dropcmd/IDropURICmdData.h"

// Not persistent: the command's boss lives as long as the command.
class DropURICmdData : public CPMUnknown<IDropURICmdData> {
 public:
  explicit DropURICmdData(IPMUnknown* boss) : CPMUnknown<IDropURICmdData>(boss) {}

  // Replaces only the auxiliary target: a frame stored by an earlier Set stays held and
  // GetHitFrame still answers it. The mode comes back unchecked.
  int32 SetWithAuxTarget(const PMPoint& dropPoint, const UIDRef& targetRef, const URI& uri, int32 uiFlags,
                         const UIDRef& documentRef, IPMUnknown* object, int32 mode) override {
    Store(dropPoint, targetRef, uri, uiFlags, documentRef, mode);
    // Counting comes before the reset, which releases the old pointer, so storing the same object
    // again cannot drop its last reference in between. Null just empties the pointer.
    if (object != nullptr) object->AddRef();
    auxTarget_.reset(object);
    return mode;
  }

  // Leaves auxTarget_ as it was; the frame is counted in the same order as the auxiliary target.
  void Set(const PMPoint& dropPoint, const UIDRef& targetRef, const URI& uri, int32 uiFlags, const UIDRef& documentRef,
           IFramePlacement* hitFrame, int32 mode) override {
    Store(dropPoint, targetRef, uri, uiFlags, documentRef, mode);
    if (hitFrame != nullptr) hitFrame->AddRef();
    hitFrame_.reset(hitFrame);
  }

  PMPoint GetDropPoint() const override { return dropPoint_; }
  UIDRef GetTargetRef() const override { return targetRef_; }
  URI GetURI() const override { return uri_; }
  int32 GetUIFlags() const override { return uiFlags_; }
  UIDRef GetDocumentRef() const override { return documentRef_; }
  IFramePlacement* GetHitFrame() const override { return hitFrame_.get(); }
  IPMUnknown* GetAuxTarget() const override { return auxTarget_.get(); }
  int32 GetMode() const override { return mode_; }
  void AddPlacement(const DropPlacement& placement) override { placements_.push_back(placement); }
  const std::vector<DropPlacement>& GetPlacements() const override { return placements_; }

 private:
  // Copies the plain values for both setters; the counted pointers stay with the callers, as each
  // replaces a different one.
  void Store(const PMPoint& dropPoint, const UIDRef& targetRef, const URI& uri, int32 uiFlags,
             const UIDRef& documentRef, int32 mode) {
    dropPoint_ = dropPoint;
    targetRef_ = targetRef;
    uri_ = uri;
    uiFlags_ = uiFlags;
    documentRef_ = documentRef;
    mode_ = mode;
  }

  UIDRef targetRef_ = UIDRef::gNull;
  PMPoint dropPoint_;
  URI uri_;
  int32 uiFlags_ = 0;
  UIDRef documentRef_ = UIDRef::gNull;
  InterfacePtr<IFramePlacement> hitFrame_;
  InterfacePtr<IPMUnknown> auxTarget_;
  int32 mode_ = 0;
  std::vector<DropPlacement> placements_;
};

CREATE_PMINTERFACE(DropURICmdData, kDropURICmdDataImpl);
