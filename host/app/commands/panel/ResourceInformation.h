// What the host has read of a document's link resources for its Links panel:
// vchost asks the host for it, it never reads a resource's information itself.
#pragma once

class IDataBase;

namespace vchost_app {

// Has the host read what its Links panel shows of every resource of
// `document` (the model's reading of each http resource: its kind, the
// asset's identifiers and page), for resources made since it was opened. A
// resource read already keeps what its checks learnt (the service's refusal
// marks).
void ReadResourceInformation(IDataBase* document);

}  // namespace vchost_app
