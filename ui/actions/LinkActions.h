// The menu actions on links: the asset page and state updates.
#pragma once

#include "UIDList.h"

class IActiveContext;

// Main thread only.
namespace LinkActions {

// True when `targeted` is one Korvex asset (its ILinkResourceInfo says so)
// whose page address is an http or https URL.
bool CanOpenAssetPage(const UIDList& targeted);
// Opens the page of the first targeted resource through the model's facade;
// nothing without the facade, the resource information, or a web address.
void OpenAssetPage(const UIDList& targeted);

// Every link resource of the context's document (the link manager's query
// with an empty query and the options 0x101); empty without a document.
UIDList AllLinkResources(IActiveContext* context);
// Asks the host's link utilities to check the state of `resources` now.
// Returns false when the host offers no link utilities (nothing was asked).
bool UpdateStates(const UIDList& resources);

}  // namespace LinkActions
