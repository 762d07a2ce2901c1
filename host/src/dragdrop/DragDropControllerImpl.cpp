/*
 * Keeps the state of the one drag a session can have: its items, the iterator over them, the
 * cursor, and one handler for each internal flavor. BeginDrag builds all of this and EndDrag takes
 * it down. In between, a drop target reads the items through the iterator and calls
 * InternalizeDrag to have a handler turn an item into its scrap, which it then reaches through
 * QueryTargetHandler.
 */
#include "dragdrop/DragDropControllerImpl.h"

#include "IDThreading.h"
#include "PlugIn.h"
#include "objectmodel/Boss.h"
#include "session/Session.h"

namespace host {

DragDropControllerImpl::DragDropControllerImpl(IPMUnknown* boss) : CPMUnknown<IDragDropController>(boss) {}

DragDropControllerImpl::~DragDropControllerImpl() = default;

DragDropControllerImpl* DragDropControllerImpl::OfSession() {
  Session* session = Session::Current();
  Boss* sessionBoss = session == nullptr ? nullptr : session->SessionBoss();
  if (sessionBoss == nullptr) return nullptr;
  // Only the host gives the session boss this interface (the loader refuses
  // a second provider), so the object is this class.
  InterfacePtr<IDragDropController> controller(sessionBoss, UseDefaultIID());
  // The local InterfacePtr gives its reference back on return, so callers hold a borrowed pointer
  // and must not release it.
  return static_cast<DragDropControllerImpl*>(controller.get());
}

void DragDropControllerImpl::BeginDrag(std::vector<std::unique_ptr<PMDataObject>> items, const PMPoint& location) {
  VC_ASSERT_MAIN_THREAD();
  EndDrag();
  dragging_ = true;
  items_ = std::move(items);
  std::vector<PMDataObject*> pointers;
  for (const std::unique_ptr<PMDataObject>& item : items_) pointers.push_back(item.get());
  iterator_ = std::make_unique<DataObjectIterator>(std::move(pointers));
  location_ = location;
  // Handlers must exist before flavors are marked, because the marks are the handlers' answers.
  MakeHandlers();
  MarkConvertibleFlavors();
}

void DragDropControllerImpl::MakeHandlers() {
  Session* session = Session::Current();
  if (session == nullptr) return;
  for (ClassID provider : session->Services().Providers(kDataExchangeHandlerService)) {
    Boss* boss = session->Registry().NewBoss(provider);
    if (boss == nullptr) continue;
    InterfacePtr<IDataExchangeHandler> handler(boss, UseDefaultIID());
    // The InterfacePtr holds its own reference, so the one from NewBoss is given back here.
    boss->Release();
    // The first handler of a flavor, in load order, serves it.
    if (handler) handlers_.emplace(handler->GetFlavor(), std::move(handler));
  }
}

// Each handler is asked about each item, and the flavor it answers with is marked. The iterator's
// check over all items relies on these marks.
void DragDropControllerImpl::MarkConvertibleFlavors() {
  for (const std::unique_ptr<PMDataObject>& item : items_) {
    for (auto& [flavor, handler] : handlers_) {
      const DragDrop::DataExchangeResponse response = handler->CanConvertExternalFlavor(item.get());
      if (response.CanDo()) item->SetConvertible(response.flavor);
    }
  }
}

// May be called with no drag in progress, as BeginDrag does. The iterator goes before the items
// because it points into them.
void DragDropControllerImpl::EndDrag() {
  VC_ASSERT_MAIN_THREAD();
  dragging_ = false;
  targetHandler_.reset();
  handlers_.clear();
  iterator_.reset();
  items_.clear();
  cursor_ = CursorSpec();
  location_ = PMPoint();
}

IDataExchangeHandler* DragDropControllerImpl::QueryHandler(PMFlavor internalFlavor) {
  VC_ASSERT_MAIN_THREAD();
  auto kept = handlers_.find(internalFlavor);
  if (kept == handlers_.end()) return nullptr;
  kept->second->AddRef();
  return kept->second.get();
}

// The reference is added first because reset takes one over; null just lets go of the current
// handler.
void DragDropControllerImpl::SetTargetHandler(IDataExchangeHandler* handler) {
  if (handler != nullptr) handler->AddRef();
  targetHandler_.reset(handler);
}

IDataExchangeHandler* DragDropControllerImpl::QueryTargetHandler() const {
  if (!targetHandler_) return nullptr;
  targetHandler_->AddRef();
  return targetHandler_.get();
}

// Moves the shared iterator, so a caller's own walk over the items must start again with First. An
// item that fails to convert is passed over for the next, and the handler stays the target handler
// even if none converts.
ErrorCode DragDropControllerImpl::InternalizeDrag(PMFlavor externalFlavor, PMFlavor internalFlavor) {
  VC_ASSERT_MAIN_THREAD();
  InterfacePtr<IDataExchangeHandler> handler(QueryHandler(internalFlavor));
  if (!handler || !iterator_ || !handler->CanConvertFromFlavor(externalFlavor)) return kFailure;
  // A scrap holds one item's data: the first item the handler converts.
  for (PMDataObject* item = iterator_->First(); item != nullptr; item = iterator_->Next()) {
    if (!item->FlavorExists(externalFlavor)) continue;
    SetTargetHandler(handler);
    if (handler->Internalize(item, externalFlavor) == kSuccess) return kSuccess;
  }
  return kFailure;
}

CREATE_PMINTERFACE(DragDropControllerImpl, kDragDropControllerImpl.Get());

}  // namespace host
