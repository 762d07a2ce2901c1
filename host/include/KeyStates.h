// The state of the modifier keys during the user action being handled.
#pragma once

#include "PMTypes.h"

// True while the user action the host is handling (a click in a panel) was
// made with the Option (Mac) or Alt (Windows, Linux) key held. Outside such
// an action: false. Any thread may ask.
VCHOST_API bool16 IsOptionAltKeyPressed();
