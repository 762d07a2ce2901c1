#include "korvex/PanelEventDispatch.h"

#include "IPanelEventService.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "WLocaleSetting.h"

namespace {

// The application the panel events are addressed to: InDesign when the
// product part of the host's locale names InDesign (0x02) or any product
// (0xFF), otherwise InCopy.
const char* ApplicationIdentifier() {
  const uint16 family = static_cast<uint16>(WLocaleSetting::GetLocale().GetProductID() >> 8);
  return family == 0x02 || family == 0xFF ? "IDSN" : "AICY";
}

}  // namespace

ErrorCode DispatchPanelEvent(const char* type, const std::string* data) {
  ISession* session = GetExecutionContextSession();
  if (session == nullptr) return kFailure;
  InterfacePtr<IPanelEventService> service(session, UseDefaultIID());
  if (!service) return kFailure;
  PanelEvent event;
  event.type = type;
  event.scope = 1;
  event.applicationID = ApplicationIdentifier();
  if (data != nullptr) event.data = *data;
  return service->DispatchEvent(event);
}
