#include "korvex/PanelEventDispatch.h"

#include "IPanelEventService.h"
#include "ISession.h"
#include "InterfacePtr.h"

namespace {

// The application the panel events are addressed to. The host's locale
// setting carries no product part here (only language and region), which
// stands for any product, and that is addressed as InDesign.
constexpr const char* kApplicationIdentifier = "IDSN";

}  // namespace

ErrorCode DispatchPanelEvent(const char* type, const std::string* data) {
  ISession* session = GetExecutionContextSession();
  if (session == nullptr) return kFailure;
  InterfacePtr<IPanelEventService> service(session, UseDefaultIID());
  if (!service) return kFailure;
  PanelEvent event;
  event.type = type;
  event.scope = 1;
  event.applicationID = kApplicationIdentifier;
  if (data != nullptr) event.data = *data;
  return service->DispatchEvent(event);
}
