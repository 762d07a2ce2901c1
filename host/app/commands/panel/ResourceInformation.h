// What the host has read of a document's link resources when its Links panel
// shows them.
#pragma once

class IDataBase;

namespace vchost_app {

// The model's reading of each http resource of `document` (its kind, the
// asset's identifiers and page), as the resource handler makes it when the
// host initialises a document's resources for the Links panel. A resource
// read already keeps what its checks learnt (the service's refusal marks).
void ReadResourceInformation(IDataBase* document);

}  // namespace vchost_app
