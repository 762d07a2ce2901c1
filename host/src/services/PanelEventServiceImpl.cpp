// The host's extension-event service on the session, and the stand-in panel
// behind it.
#include <mutex>
#include <vector>

#include "CPMUnknown.h"
#include "HostSession.h"
#include "IPanelEventService.h"
#include "PlugIn.h"
#include "session/Session.h"

namespace host {
namespace {

// `mutex` guards the other fields, which the session's service and the KorvexPanel functions
// share.
struct PanelState {
  std::mutex mutex;
  std::vector<PanelEvent> events;
  std::function<void(const PanelEvent&)> listener;
  ErrorCode dispatchResult = kSuccess;
};

PanelState& State() {
  static PanelState state;
  return state;
}

}  // namespace

class PanelEventServiceImpl : public CPMUnknown<IPanelEventService> {
 public:
  explicit PanelEventServiceImpl(IPMUnknown* boss) : CPMUnknown<IPanelEventService>(boss) {}

  ErrorCode DispatchEvent(const PanelEvent& event) override {
    std::function<void(const PanelEvent&)> listener;
    {
      PanelState& state = State();
      std::lock_guard lock(state.mutex);
      // A configured failure refuses the event completely: it is neither recorded nor passed to
      // the listener.
      if (state.dispatchResult != kSuccess) return state.dispatchResult;
      state.events.push_back(event);
      listener = state.listener;
    }
    Session* session = Session::Current();
    // The listener runs later from the main loop, not inside the dispatching call, so the task
    // holds its own copies of listener and event. Without a listener or session the event is still
    // recorded and the dispatch succeeds.
    if (listener && session != nullptr) session->Loop().Post([listener, event] { listener(event); });
    return kSuccess;
  }
};

CREATE_PMINTERFACE(PanelEventServiceImpl, kPanelEventServiceImpl.Get());

}  // namespace host

namespace vchost {

std::vector<PanelEvent> KorvexPanel::Events() {
  std::lock_guard lock(host::State().mutex);
  return host::State().events;
}

void KorvexPanel::ClearEvents() {
  std::lock_guard lock(host::State().mutex);
  host::State().events.clear();
}

// Takes effect for events dispatched afterwards; tasks already posted keep the listener they
// copied. An empty function stops the notifications.
void KorvexPanel::SetListener(std::function<void(const PanelEvent&)> listener) {
  std::lock_guard lock(host::State().mutex);
  host::State().listener = std::move(listener);
}

// The result stays in force until it is set again; kSuccess lets events through once more.
void KorvexPanel::SetDispatchResult(ErrorCode result) {
  std::lock_guard lock(host::State().mutex);
  host::State().dispatchResult = result;
}

}  // namespace vchost
