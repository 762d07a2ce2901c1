/*
 * Registers the layout view implementation under its ID; the behaviour is in the header.
 */
#include "layout/LayoutViewImpl.h"

#include "LayoutIDs.h"
#include "PlugIn.h"

namespace host {

CREATE_PMINTERFACE(LayoutViewImpl, kLayoutViewImpl.Get());

}  // namespace host
