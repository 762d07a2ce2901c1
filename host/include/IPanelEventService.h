// The extension-event service on the session: events to HTML panels of the
// host (the Korvex panel among them).
#pragma once

#include <optional>
#include <string>

#include "HostIDs.h"
#include "IPMUnknown.h"

struct PanelEvent {
  std::string type;                        // for example "idKorvexGetTokens"
  int32 scope = 1;
  std::string applicationID;               // "IDSN" or "AICY"
  std::optional<std::string> extensionID;  // none: every panel
  std::optional<std::string> data;
};

// May be called from any thread.
class VCHOST_API IPanelEventService : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IPANELEVENTSERVICE;
  // Hands the event to the panels; 0 when it was delivered.
  virtual ErrorCode DispatchEvent(const PanelEvent& event) = 0;
};
