// Raising an event for the Korvex panel through the host's extension-event
// service.
#pragma once

#include <string>

#include "PMTypes.h"

// Dispatches the event `type` (scope 1, addressed to the host application,
// no extension identifier) with `data` when not null. The service's answer;
// kFailure outside a session or without the service. Any thread.
ErrorCode DispatchPanelEvent(const char* type, const std::string* data);
