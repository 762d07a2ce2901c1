// Reading the text a dragged item offers in a flavor.
#pragma once

#include "PMDataObject.h"
#include "PMString.h"

// The text of `flavor` in `data`: as many bytes as the item says the
// flavor's data has, read from its stream and taken as a C string in the
// system encoding (so it ends at a NUL byte). The stream is put back at its
// start for the next reader. Empty when the item offers no data of the
// flavor or no stream. Main thread only.
PMString ReadFlavorText(PMDataObject* data, PMFlavor flavor);
