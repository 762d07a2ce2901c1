#include "layout/PlaceItemCmd.h"

#include "LayoutIDs.h"
#include "ErrorUtils.h"
#include "IGeometry.h"
#include "ILayoutView.h"
#include "ILayoutViewList.h"
#include "ISelectionManager.h"
#include "ISession.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ITextFrame.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "layout/ContentImport.h"
#include "layout/ImportedItem.h"
#include "layout/LayoutTree.h"

namespace host {

namespace {

// The selection manager of the document's layout view, when one is open.
InterfacePtr<ISelectionManager> QueryDocumentSelection(IDataBase* document) {
  InterfacePtr<ILayoutViewList> views(GetExecutionContextSession(), UseDefaultIID());
  InterfacePtr<ILayoutView> view(views ? views->QueryOpenLayoutView(document) : nullptr);
  return InterfacePtr<ISelectionManager>(view, UseDefaultIID());
}

}  // namespace

void PlaceItemCmd::SetPlace(IDataBase* document, const URI& uri, bool16 replace) {
  document_ = document;
  uri_ = uri;
  replace_ = replace ? kTrue : kFalse;
}

void PlaceItemCmd::Fail(const std::string& message) {
  const PMString text(message);
  ErrorUtils::PMSetGlobalErrorCode(kFailure, &text);
}

void PlaceItemCmd::Do() {
  if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess) return;
  placed_ = {};
  if (LayoutTree::EnsureFirstPage(document_) == kInvalidUID) return Fail("the document has no page to place on");
  ImportedContent content;
  if (!ContentImport::Import(document_, uri_, content)) return;
  placed_.resource = content.resource;
  placed_.localFile = content.localFile;
  placed_.size = content.size;
  // A true result means the selection took charge of the content, not that placing succeeded. A
  // failure in the text therefore does not lead to a second attempt on the page.
  if (!PlaceIntoSelection(content)) PlaceOnFirstPage(content);
}

void PlaceItemCmd::PlaceOnFirstPage(const ImportedContent& content) {
  const UID page = LayoutTree::FirstPage(document_);
  // The target layer is looked up on the page's own spread, since the item is attached to a layer
  // and not to the page. The page only supplies the bounds from which the item's position is
  // worked out.
  const UID layer = LayoutTree::TargetLayer(document_, LayoutTree::SpreadOfItem(document_, page));
  InterfacePtr<IGeometry> pageGeometry(document_, page, UseDefaultIID());
  if (!pageGeometry || layer == kInvalidUID) return Fail("the document has no page to place on");
  const PMRect bounds = LayoutTree::PlacedItemBounds(pageGeometry->GetBounds(), ImportedItem::ItemSide());
  UID link = kInvalidUID;
  const UID item = ImportedItem::Make(document_, content, bounds, link);
  if (item == kInvalidUID) return;
  if (!LayoutTree::Attach(document_, layer, item)) return Fail("the placed item could not be made");
  placed_.link = link;
  placed_.pageItem = item;
}

bool PlaceItemCmd::PlaceIntoSelection(const ImportedContent& content) {
  InterfacePtr<ISelectionManager> selection = QueryDocumentSelection(document_);
  UIDRef frameRef;
  int32 start = 0;
  int32 end = 0;
  if (!selection || !selection->GetTextSelection(frameRef, start, end)) return false;
  InterfacePtr<ITextFrame> frame(frameRef, UseDefaultIID());
  const UID story = frame ? frame->GetStory() : kInvalidUID;
  InterfacePtr<ITextModel> model(document_, story, UseDefaultIID());
  if (!model) return false;
  if (replace_ && end > start) {
    placed_.replacedText = true;
    UIDList removed(document_);
    if (model->DeleteText(start, end - start, removed) != kSuccess) {
      Fail("the selected text could not be replaced");
      return true;
    }
    for (UID item : removed.UIDs()) LayoutTree::DeleteItem(document_, item);
  }
  InterfacePtr<ILinkManager> links(document_, document_->GetRootUID(), UseDefaultIID());
  UID link = kInvalidUID;
  int32 inserted = 0;
  if (content.isText) {
    link = links ? links->CreateLink(content.resource) : kInvalidUID;
    InterfacePtr<ILink> linkData(document_, link, UseDefaultIID());
    if (!linkData || model->InsertText(start, content.text) != kSuccess) {
      Fail("the text could not be placed");
      return true;
    }
    linkData->SetObject(story);
    inserted = content.text.Length();
    placed_.textLength = inserted;
  } else {
    const double side = ImportedItem::ItemSide();
    const UID item = ImportedItem::Make(document_, content, PMRect(0, 0, side, side), link);
    if (item == kInvalidUID) return true;
    if (model->InsertAnchoredItem(start, item) != kSuccess) {
      Fail("the graphic could not be anchored in the text");
      return true;
    }
    placed_.pageItem = item;
    inserted = 1;
  }
  placed_.link = link;
  placed_.story = story;
  placed_.textPosition = start;
  selection->SelectText(frameRef, start + inserted, start + inserted);
  return true;
}

CREATE_PMINTERFACE(PlaceItemCmd, kPlaceItemCmdImpl.Get());

}  // namespace host
