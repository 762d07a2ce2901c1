// The undoable command that turns one dropped URI into a placed link: it
// marks the URI on the document, hands it to the host's import and places
// the imported item at the drop point, into the frame under it, into the
// text selection, or leaves it loaded in the place gun.
#include <string>

#include "CmdUtils.h"
#include "Command.h"
#include "ErrorUtils.h"
#include "IBoolData.h"
#include "IDataBase.h"
#include "IDropURILinkStatus.h"
#include "IFramePlacement.h"
#include "IHierarchy.h"
#include "IImportProvider.h"
#include "IImportResourceCmdData.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "IPlaceGun.h"
#include "IPlacePrefs.h"
#include "IPlaceUtils.h"
#include "IPreferenceRegistry.h"
#include "ISelectionUtils.h"
#include "ISession.h"
#include "ISpread.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "LayoutIDs.h"
#include "PlugIn.h"
#include "StringUtils.h"
#include "UtilsBoss.h"
#include "VarnelConnectorUIID.h"
#include "dragdrop/DropModeRule.h"
#include "dropcmd/IDropURICmdData.h"

namespace {

// The session's four place-preference values, in the order the preference
// interface offers them; all 0 without the preference object.
struct PlacePreferences {
  int16 placementFlag1 = 0;    // the two placement flags of every import
  int16 placementFlag2 = 0;
  int16 replaceSelected = 0;   // the replace argument of an import into a text selection
  int16 placementOptions = 0;  // the options argument of an import into a text selection
};

PlacePreferences ReadPlacePreferences() {
  PlacePreferences values;
  InterfacePtr<IPreferenceRegistry> registry(GetExecutionContextSession(), UseDefaultIID());
  InterfacePtr<IPMUnknown> object(registry ? registry->QueryPreferenceObject(kPlacePrefsObjectID) : nullptr);
  InterfacePtr<IPMUnknown> placedItems(object, IID_IPLACEDITEMPREFS);
  InterfacePtr<IPlacePrefs> prefs(placedItems, UseDefaultIID());
  if (!prefs) return values;
  values.placementFlag1 = prefs->GetPlacementFlag1();
  values.placementFlag2 = prefs->GetPlacementFlag2();
  values.replaceSelected = prefs->GetReplaceSelected();
  values.placementOptions = prefs->GetPlacementOptions();
  return values;
}

// The document's dropped-URI marker (the model plug-in's); null without it.
InterfacePtr<IDropURILinkStatus> MarkerOf(IDataBase* document) {
  if (document == nullptr) return {};
  return InterfacePtr<IDropURILinkStatus>(document, document->GetRootUID(), UseDefaultIID());
}

// Snippets and InCopy stories are never put into a frame.
bool PlacedOnlyFreely(const WideString& formatName) {
  const std::string name = formatName.GetSystemString();
  return name == "InDesignSnippetFile" || name == "InCopyInterchange" || name == "InCopyMarkup";
}

// The format name of the resource `resource` of `document`; empty without one.
WideString FormatNameOf(IDataBase* document, UID resource) {
  InterfacePtr<ILinkManager> links(document, document->GetRootUID(), UseDefaultIID());
  InterfacePtr<ILinkResource> found(links ? links->QueryResourceByUID(resource) : nullptr);
  return found ? found->GetFormatName() : WideString();
}

DropPlacement PageItemPlacement(UID item) {
  DropPlacement placement;
  placement.item = item;
  return placement;
}

DropPlacement FilledFramePlacement(UID frame, UID link) {
  DropPlacement placement;
  placement.kind = DropPlacement::Kind::kFilledFrame;
  placement.item = frame;
  placement.link = link;
  return placement;
}

// Ends the command sequence when the execution step returns, on every path.
class SequenceScope {
 public:
  SequenceScope() : sequence_(CmdUtils::BeginCommandSequence()) {}
  ~SequenceScope() {
    if (sequence_ != nullptr) CmdUtils::EndCommandSequence(sequence_);
  }
  SequenceScope(const SequenceScope&) = delete;
  SequenceScope& operator=(const SequenceScope&) = delete;
  ICommandSequence* get() const { return sequence_; }

 private:
  ICommandSequence* sequence_;
};

}  // namespace

// Main thread only, as every command.
class DropURICmd : public Command {
 public:
  explicit DropURICmd(IPMUnknown* boss) : Command(boss) {}

  // The sequence the execution step opens carries the name.
  bool16 IsNameRequired() const override { return kFalse; }

 protected:
  void SetUpTarget() override {
    InterfacePtr<IDropURICmdData> data(this, UseDefaultIID());
    if (data) SetTarget(data->GetTargetRef().GetDataBase());
  }

  void Do() override {
    SequenceScope sequence;
    if (sequence.get() != nullptr) sequence.get()->SetName(PMString("kDropURI"));
    const ErrorCode error = Execute();
    // The failing step's code becomes the global error code; when it is the
    // code a host call left already, its message stays with it.
    if (error != kSuccess && ErrorUtils::PMGetGlobalErrorCode() != error) ErrorUtils::PMSetGlobalErrorCode(error);
    ResetMarker();
  }

 private:
  // Steps up to the placing; a host error code ends them.
  ErrorCode Execute() {
    InterfacePtr<IDropURICmdData> data(this, UseDefaultIID());
    if (!data) return kFailure;
    const UIDRef targetRef = data->GetTargetRef();
    const PMPoint dropPoint = data->GetDropPoint();
    int32 mode = data->GetMode();
    const URI uri = data->GetURI();
    IDataBase* document = targetRef.GetDataBase();
    if (document == nullptr) return kFailure;
    if (InterfacePtr<IDropURILinkStatus> marker = MarkerOf(document)) marker->SetURI(uri);
    const PlacePreferences prefs = ReadPlacePreferences();

    if (mode == kDropModeIntoText) {
      ImportIntoText(uri, document, data->GetUIFlags(), prefs, *data);
      return kSuccess;
    }

    InterfacePtr<ICommand> import(CmdUtils::CreateCommand(kImportAndLoadPlaceGunCmdBoss));
    InterfacePtr<IImportResourceCmdData> importData(import, UseDefaultIID());
    InterfacePtr<IBoolData> loadOnly(import, IID_IAPPENDTOPLACEGUNBOOLDATA);
    if (!importData || !loadOnly) return kFailure;
    importData->Set(document, uri, data->GetUIFlags(), prefs.placementFlag1, prefs.placementFlag2, kFalse, 0);
    loadOnly->Set(mode == kDropModeLoadPlaceGun ? kTrue : kFalse);
    if (const ErrorCode result = CmdUtils::ProcessCommand(import); result != kSuccess) return result;
    // The imported item, first in the place gun: where it ends is what was placed.
    InterfacePtr<IPlaceGun> gun(document, document->GetRootUID(), UseDefaultIID());
    const UID gunItem = gun ? gun->GetFirstItem() : kInvalidUID;
    if (gunItem != kInvalidUID) data->AddPlacement(PageItemPlacement(gunItem));
    if (mode == kDropModeLoadPlaceGun) return kSuccess;

    // What placing works with.
    const PMPointList points{dropPoint, dropPoint};
    // The target layer's parent, as the placement parent (none without one).
    InterfacePtr<IHierarchy> target(targetRef, UseDefaultIID());
    InterfacePtr<ISpread> placementParent(document, target ? target->GetParentUID() : kInvalidUID, UseDefaultIID());
    InterfacePtr<IFramePlacement> gunItemPlacement(document, gunItem, UseDefaultIID());
    UIDList placed(document);

    if (mode == kDropModeIntoFrame && PlacedOnlyFreely(FormatNameOf(document, importData->GetResourceUID()))) {
      mode = kDropModePlaceFreely;
    }

    IFramePlacement* hitFrame = data->GetHitFrame();
    if (mode == kDropModeIntoFrame) {
      UIDList filled(document);
      if (hitFrame != nullptr && hitFrame->GetFrameKind() == DropModeRule::kContainerFrameKind) {
        if (hitFrame->TakeItem(UIDRef(document, gunItem)) == kSuccess) filled.Append(GetUID(hitFrame));
      } else {
        InterfacePtr<IBoolData> fitFrame(import, UseDefaultIID());
        InterfacePtr<IPlaceUtils> placeUtils(UtilsBoss::QueryUtils<IPlaceUtils>());
        if (placeUtils) {
          placeUtils->PlaceItemInFrame(document, hitFrame != nullptr ? GetUID(hitFrame) : kInvalidUID, gunItem,
                                       fitFrame ? fitFrame->Get() : kFalse, filled);
        }
      }
      for (UID frame : filled.UIDs()) {
        InterfacePtr<IFramePlacement> filledFrame(document, frame, UseDefaultIID());
        const UID link = filledFrame ? filledFrame->GetContentLink() : kInvalidUID;
        if (link != kInvalidUID) data->AddPlacement(FilledFramePlacement(frame, link));
      }
    } else if (mode == kDropModePlaceFreely && gunItemPlacement) {
      gunItemPlacement->PlaceItem(placed, hitFrame, targetRef, points, placementParent);
    }

    if (const ErrorCode error = ErrorUtils::PMGetGlobalErrorCode(); error != kSuccess) return error;
    if (!placed.IsEmpty()) {
      InterfacePtr<IPlaceUtils> placeUtils(UtilsBoss::QueryUtils<IPlaceUtils>());
      if (!placeUtils) return kFailure;
      if (const ErrorCode result = placeUtils->UnloadPlacedItems(gun, 0); result != kSuccess) return result;
    }
    return kSuccess;
  }

  // The import places into the text selection and says what it placed: an
  // anchored item, or text put in where nothing was selected (text that
  // replaced a selection is not told as put in).
  static void ImportIntoText(const URI& uri, IDataBase* document, int32 uiFlags, const PlacePreferences& prefs,
                             IDropURICmdData& data) {
    InterfacePtr<ISelectionUtils> selection(UtilsBoss::QueryUtils<ISelectionUtils>());
    InterfacePtr<IImportProvider> provider(selection ? selection->QueryImportProvider<IImportProvider>() : nullptr);
    if (!provider || !provider->CanImportNow(document)) return;
    IImportProvider::Placed placed;
    if (!provider->ImportURIAndReport(uri, document, prefs.replaceSelected, uiFlags, prefs.placementFlag1, prefs.placementFlag2, prefs.placementOptions,
                                      placed))
      return;
    if (placed.pageItem != kInvalidUID) {
      data.AddPlacement(PageItemPlacement(placed.pageItem));
      return;
    }
    InterfacePtr<ITextModel> story(document, placed.story, UseDefaultIID());
    if (!story || placed.textLength <= 0 || placed.replacedText) return;
    DropPlacement text;
    text.kind = DropPlacement::Kind::kText;
    text.story = placed.story;
    text.position = placed.textPosition;
    StringUtils::ConvertWideStringToUTF8(story->GetText(placed.textPosition, placed.textLength), text.text);
    data.AddPlacement(text);
  }

  // The marker goes back to empty only while it still holds this drop's URI.
  void ResetMarker() {
    InterfacePtr<IDropURICmdData> data(this, UseDefaultIID());
    if (!data) return;
    InterfacePtr<IDropURILinkStatus> marker = MarkerOf(data->GetTargetRef().GetDataBase());
    if (marker && marker->GetURI() == data->GetURI()) marker->Reset();
  }
};

CREATE_PMINTERFACE(DropURICmd, kDropURICmdImpl);
