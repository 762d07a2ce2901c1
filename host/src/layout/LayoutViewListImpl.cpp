/*
 * Keeps at most one layout view per document and hands out counted references to it. A query
 * returns the open view or makes one, binds it to the document, scrolls it to the first spread and
 * adds it to the list. Closing runs the other way: the view loses its document, then the list
 * drops its reference.
 */
#include "layout/LayoutViewListImpl.h"

#include "LayoutIDs.h"
#include "CreateObject.h"
#include "ILayoutControlData.h"
#include "PlugIn.h"
#include "layout/LayoutTree.h"
#include "layout/LayoutViewImpl.h"
#include "layout/Pasteboard.h"
#include "session/Session.h"

namespace host {

ILayoutView* LayoutViewListImpl::QueryLayoutView(IDataBase* document) {
  if (ILayoutView* open = QueryOpenLayoutView(document)) return open;
  Session* session = Session::Current();
  // Only documents the session knows get a view; the session's own database is refused.
  if (document == nullptr || session == nullptr || session->FindDatabase(document) == nullptr ||
      document == session->SessionDataBase())
    return nullptr;
  InterfacePtr<ILayoutView> view(CreateObject2<ILayoutView>(kLayoutViewBoss));
  if (!view) return nullptr;
  // The host registered this implementation itself, so it knows what it is.
  static_cast<LayoutViewImpl*>(view.get())->Show(document);
  const UID first = LayoutTree::NthSpread(document, 0);
  view->SetScrollPosition(Pasteboard::SpreadOrigin(document, first));
  InterfacePtr<ILayoutControlData> control(view, UseDefaultIID());
  // A document without spreads still gets its view, but the control data is left unset.
  if (control && first != kInvalidUID) control->SetSpreadRef(UIDRef(document, first));
  views_.push_back(view);
  return view.forget();
}

ILayoutView* LayoutViewListImpl::QueryOpenLayoutView(const IDataBase* document) const {
  for (const InterfacePtr<ILayoutView>& view : views_) {
    // The null test keeps a null document from matching a view whose document was withdrawn.
    if (document != nullptr && view->GetDataBase() == document) {
      view->AddRef();
      return view.get();
    }
  }
  return nullptr;
}

void LayoutViewListImpl::CloseViewsOf(const IDataBase* document) {
  std::erase_if(views_, [document](const InterfacePtr<ILayoutView>& view) {
    if (view->GetDataBase() != document) return false;
    // Others may still hold the view after it leaves the list, so it must forget the document
    // before that closes.
    static_cast<LayoutViewImpl*>(view.get())->Show(nullptr);
    return true;
  });
}

void CloseLayoutViewsOf(IPMUnknown* sessionBoss, IDataBase* document) {
  InterfacePtr<ILayoutViewList> views(sessionBoss, UseDefaultIID());
  if (views) static_cast<LayoutViewListImpl*>(views.get())->CloseViewsOf(document);
}

CREATE_PMINTERFACE(LayoutViewListImpl, kLayoutViewListImpl.Get());

}  // namespace host
