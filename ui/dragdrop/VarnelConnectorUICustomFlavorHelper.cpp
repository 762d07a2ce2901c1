// The layout views' flavor helper for dragged asset URIs: takes drags that
// carry a URL or text the system's data exchange handler can bring in,
// shows where the asset would go while the drag is tracked, and on the drop
// schedules one DropURICmd inside a composite command.
#include "CDragDropTargetFlavorHelper.h"
#include "CmdUtils.h"
#include "CursorSpec.h"
#include "ErrorUtils.h"
#include "FileUtils.h"
#include "IBoolData.h"
#include "ICommandList.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "IDragDropController.h"
#include "IDragDropTarget.h"
#include "IGeometryUtils.h"
#include "ILayoutCmdData.h"
#include "ILayoutControlData.h"
#include "ILayoutUtils.h"
#include "ILayoutView.h"
#include "ILayoutViewUtils.h"
#include "ISession.h"
#include "ISpread.h"
#include "IStringData.h"
#include "ISysFileDropFolder.h"
#include "InterfacePtr.h"
#include "LayoutIDs.h"
#include "PlugIn.h"
#include "UIDList.h"
#include "URI.h"
#include "UtilsBoss.h"
#include "VarnelConnectorUIID.h"
#include "WFileUtility.h"
#include "dragdrop/DropAcceptance.h"
#include "dragdrop/DropPoint.h"
#include "dragdrop/DroppedURIText.h"
#include "dragdrop/HostProduct.h"
#include "dropcmd/IDropURICmdData.h"

namespace {

// The helper's answer when it takes a drag: the URL flavor, converted by the
// helper at the drop, ahead of the host's own helpers, copied.
constexpr DragDrop::TargetResponse kAcceptResponse{kTrue, kURLExternalFlavor, DragDrop::kHelperConverts, 250,
                                                   DragDrop::kDropWillCopy, 0};
// How far inside the spread's right and bottom edges a point beyond them is pulled.
constexpr double kPullInside = 50;
// The drop command's user-interface level: minimal, no import-options dialog.
constexpr int32 kDropUIFlags = 1;
// The scheduling priority of the drop's composite command.
constexpr ICommand::Priority kDropPriority = ICommand::kLowPriority;
// The two host error codes a failing drop passes on to the host; any other
// becomes 0. Both are the host's own, named by the facility their number
// belongs to; this host raises neither.
constexpr ErrorCode kHostCoreError = 269;     // 0x010D, of the host's core
constexpr ErrorCode kHostPlaceError = 29445;  // 0x7305, of the host's place facility (its IDs are 0x73xx)

InterfacePtr<IDragDropController> SessionController() {
  return InterfacePtr<IDragDropController>(GetExecutionContextSession(), UseDefaultIID());
}

CursorSpec CursorOfMode(int32 mode) {
  int32 cursor = HostIsInDesign() ? kLoadedPlaceGunCursor : kLoadedTextPlaceGunCursor;
  if (mode == kDropModeIntoFrame || mode == kDropModeIntoText) cursor = kPlaceIntoCursor;
  if (mode == kDropModeLoadPlaceGun) cursor = kLoadPlaceGunCursor;
  return CursorSpec(cursor, kPlaceCursorsPlugInID);
}

PMPoint LayoutPointOf(const ILayoutView* view, const IDragDropController* controller) {
  InterfacePtr<ILayoutViewUtils> utilities(UtilsBoss::QueryUtils<ILayoutViewUtils>());
  if (!utilities || controller == nullptr) return PMPoint();
  return utilities->ConvertWindowToLayout(view, controller->GetDragMouseLocation());
}

// The folder files a drop writes go to: the saved document's folder, else
// the application's.
IDFile FileDropFolder(const ILayoutControlData* layout) {
  IDFile folder;
  IDocument* document = layout != nullptr ? layout->GetDocument() : nullptr;
  const std::string path = document != nullptr ? document->GetFilePath() : std::string();
  if (!path.empty() && WFileUtility::GetDirectory(IDFile(path), folder)) return folder;
  FileUtils::GetAppFolder(folder);
  return folder;
}

ErrorCode KeptDropError(ErrorCode error) {
  return error == kHostCoreError || error == kHostPlaceError ? error : kSuccess;
}

}  // namespace

// Main thread only. The host makes one for each drag over a layout view.
class VarnelConnectorUICustomFlavorHelper : public CDragDropTargetFlavorHelper {
 public:
  explicit VarnelConnectorUICustomFlavorHelper(IPMUnknown* boss) : CDragDropTargetFlavorHelper(boss) {}

  DragDrop::TargetResponse CouldAcceptTypes(IDragDropTarget*, DataObjectIterator* items,
                                            IDragDropController* controller) override {
    if (items == nullptr) return DragDrop::kWontAcceptTargetResponse;
    const bool url = items->FlavorExistsWithPriorityInAllObjects(kURLExternalFlavor).CanDo();
    const bool text = items->FlavorExistsWithPriorityInAllObjects(kTEXTExternalFlavor).CanDo();
    if (!url && !text) return DragDrop::kWontAcceptTargetResponse;
    InterfacePtr<IDataExchangeHandler> handler(controller != nullptr ? controller->QueryHandler(DropAcceptance::kDropURIFlavor)
                                                                     : nullptr);
    if (!handler) return DragDrop::kWontAcceptTargetResponse;
    return kAcceptResponse;
  }

  void DoDragWithin(IDragDropTarget* target) override {
    CDragDropTargetFlavorHelper::DoDragWithin(target);
    InterfacePtr<IDragDropController> controller = SessionController();
    if (!controller) return;
    InterfacePtr<ILayoutView> view(target, UseDefaultIID());
    const DropPointMode decided = DecideDropPoint(target, LayoutPointOf(view, controller));
    controller->SetTrackingCursorFeedback(CursorOfMode(decided.mode));
  }

  void DoDragLeave(IDragDropTarget* target) override {
    if (InterfacePtr<IDragDropController> controller = SessionController()) {
      controller->SetTrackingCursorFeedback(CursorSpec());
    }
    CDragDropTargetFlavorHelper::DoDragLeave(target);
  }

  ErrorCode ProcessDragDropCommand(IDragDropTarget* target, IDragDropController* controller,
                                   DragDrop::eCommandType) override {
    if (controller != nullptr) controller->SetTrackingCursorFeedback(CursorSpec());
    InterfacePtr<ILayoutView> view(target, UseDefaultIID());
    InterfacePtr<ILayoutControlData> layout(target, UseDefaultIID());
    if (!view || !layout || controller == nullptr) return kFailure;
    PMPoint point = LayoutPointOf(view, controller);

    InterfacePtr<ILayoutUtils> layoutUtils(UtilsBoss::QueryUtils<ILayoutUtils>());
    InterfacePtr<ISpread> spread(layoutUtils ? layoutUtils->QuerySpreadAtPoint(view, point) : nullptr);
    if (!spread) return kFailure;
    InterfacePtr<IGeometryUtils> geometry(UtilsBoss::QueryUtils<IGeometryUtils>());
    spreadBounds_ = geometry ? geometry->GetBoundsUnderIdentity(spread) : PMRect();

    if (InterfacePtr<IDataExchangeHandler> files{controller->QueryHandler(kPMSysFileFlavor)}) {
      controller->SetTargetHandler(files);
      InterfacePtr<ISysFileDropFolder> folder(files, UseDefaultIID());
      if (folder) folder->SetFolder(FileDropFolder(layout));
    }

    if (controller->InternalizeDrag(kURLExternalFlavor, DropAcceptance::kDropURIFlavor) != kSuccess &&
        controller->InternalizeDrag(kTEXTExternalFlavor, DropAcceptance::kDropURIFlavor) != kSuccess) {
      return kFailure;
    }
    InterfacePtr<IDataExchangeHandler> scrapHandler(controller->QueryTargetHandler());
    InterfacePtr<IStringData> scrap(scrapHandler, UseDefaultIID());
    const PMString droppedText = scrap ? scrap->GetString() : PMString();
    // One URI per drop: the first line of the text, and only an http or
    // https URI; anything else is not dropped at all.
    URI uri;
    if (!DroppedURIText(droppedText.GetUTF8String(), uri)) return kFailure;

    ErrorCode code = kSuccess;
    switch (ScheduleDrop(target, view, layout, controller, spread, point, uri, code)) {
      case DropStep::kScheduled:
        return code;
      case DropStep::kNothingToDrop:
        return kFailure;
      case DropStep::kFailed:
        break;
    }
    ErrorUtils::PMSetGlobalErrorCode(KeptDropError(code));
    return kFailure;
  }

 private:
  enum class DropStep {
    kScheduled,      // the composite command went to the host; `code` is the scheduling result
    kNothingToDrop,  // no target layer: nothing was scheduled
    kFailed,         // a step failed with the host error `code`
  };

  // Builds and schedules the drop's composite command.
  DropStep ScheduleDrop(IDragDropTarget* target, const ILayoutView* view, ILayoutControlData* layout,
                        IDragDropController* controller, ISpread* spread, PMPoint point, const URI& uri,
                        ErrorCode& code) {
    code = kFailure;
    InterfacePtr<ICommand> composite(CmdUtils::CreateCommand(kCompositeCmdBoss));
    InterfacePtr<IBoolData> stopOnFailure(composite, IID_ISTOPONFAILUREBOOLDATA);
    InterfacePtr<ICommandList> commands(composite, UseDefaultIID());
    if (!composite || !stopOnFailure || !commands) return DropStep::kFailed;
    stopOnFailure->Set(kTrue);

    IDataBase* document = layout->GetDataBase();
    const UIDRef spreadRef = GetUIDRef(spread);
    if (spreadRef != layout->GetSpreadRef()) {
      InterfacePtr<ICommand> setSpread(CmdUtils::CreateCommand(kSetSpreadCmdBoss));
      InterfacePtr<ILayoutCmdData> setSpreadData(setSpread, UseDefaultIID());
      if (!setSpread || !setSpreadData) return DropStep::kFailed;
      setSpreadData->Set(document, layout);
      UIDList spreadList(document);
      spreadList.Append(spreadRef.GetUID());
      setSpread->SetItemList(spreadList);
      code = CmdUtils::ProcessCommand(setSpread);
      if (code != kSuccess) return DropStep::kFailed;
      point = LayoutPointOf(view, controller);
    }

    if (!spreadBounds_.Contains(point)) {
      point.ConstrainTo(PMRect(spreadBounds_.Left(), spreadBounds_.Top(), spreadBounds_.Right() - kPullInside,
                               spreadBounds_.Bottom() - kPullInside));
    }
    composite->SetName(PMString("kDropURI"));

    const UIDRef targetLayer = layout->GetTargetLayerRef();
    if (targetLayer.IsValid()) {
      InterfacePtr<ICommand> drop(CmdUtils::CreateCommand(kDropURICmdBoss));
      InterfacePtr<IDropURICmdData> data(drop, UseDefaultIID());
      if (!drop || !data) return DropStep::kFailed;
      DropPointMode decided = DecideDropPoint(target, point);
      data->Set(point, targetLayer, uri, kDropUIFlags, UIDRef(document, document != nullptr ? document->GetRootUID() : kInvalidUID),
                decided.hitFrame, decided.mode);
      commands->AppendCommand(drop);
    }

    if (commands->GetCommandCount() < 1) return DropStep::kNothingToDrop;
    code = CmdUtils::ScheduleCommand(composite, kDropPriority);
    ErrorUtils::PMSetGlobalErrorCode(code);
    return DropStep::kScheduled;
  }

  PMRect spreadBounds_;
};

CREATE_PMINTERFACE(VarnelConnectorUICustomFlavorHelper, kVarnelConnectorUICustomFlavorHelperImpl);
