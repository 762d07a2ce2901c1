// Which dragged texts and flavors the system takes: Korvex asset URIs
// always, other http and https URIs and URLs only with HTML linking on.
#pragma once

#include "PMFlavor.h"
#include "PMString.h"

namespace DropAcceptance {

// The system's own internal flavor: the scrap of the dropped URI text.
inline constexpr PMFlavor kDropURIFlavor = 0x594C;

// The "vc.html_linking" setting of the connector properties; false without
// the properties (the model plug-in is not loaded).
bool HTMLLinkingOn();

// True when the URI of `text` (its first line, DroppedURIText) is a Korvex
// asset URI, or HTML linking is on and it is a web URI (http or https,
// neither asset nor workflow). A workflow URI that is no asset URI is
// refused either way; without the model's facade nothing is acceptable.
bool IsAcceptableText(const PMString& text);

}  // namespace DropAcceptance
