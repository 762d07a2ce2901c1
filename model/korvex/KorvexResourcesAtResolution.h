// The document's Korvex asset resources at one resolution.
#pragma once

#include "PMTypes.h"
#include "UIDList.h"

class IDataBase;

// The http and https resources of `document` that are asset links at
// `resolution` (1 low, 2 high), in the link manager's order; empty without a
// link manager. Main thread.
UIDList KorvexResourcesAtResolution(IDataBase* document, int32 resolution);
