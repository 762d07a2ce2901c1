// The in-memory handlers and state updaters of one document's link resources.
#pragma once

#include <map>
#include <vector>

#include "ILinkResourceHandler.h"
#include "ILinkResourceStateUpdater.h"
#include "InterfacePtr.h"
#include "UIDRef.h"
#include "URI.h"

namespace host {

// Main thread only (handlers are made and initialised here). A resource's
// providers belong to the resource object they were made for: when that
// object goes (deleted, or taken away by undo) they go with it and its
// queued state checks are cancelled; when it comes back (redo) it gets new
// providers, initialised like those of a new resource, because everything
// a handler set up on the resource's in-memory companions (its resource
// information, above all) went with the object.
class LinkResourceProviders {
 public:
  struct Entry {
    URI uri;
    InterfacePtr<ILinkResourceHandler> handler;
    InterfacePtr<ILinkResourceStateUpdater> updater;
  };

  // The providers of `resource` for `uri`: the ones kept when they were made
  // for that URI, else new ones from the factory of the URI's scheme, the
  // handler initialised (the updater is made first, since the handler may
  // ask for the resource's state while it initialises). A handler that finds
  // the URI invalid is kept: it answers the host's questions with "not
  // valid". The entry lives until Forget or KeepOnly drops it.
  const Entry& Get(const UIDRef& resource, const URI& uri);
  // Drops the providers of `resource` after cancelling its queued checks.
  void Forget(const UIDRef& resource);
  // Drops (as Forget does) the providers of every resource of `database`
  // not in `resources`: called when the document's list of resources was
  // read again (undo, redo).
  void KeepOnly(IDataBase* database, const std::vector<UID>& resources);

 private:
  std::map<UID, Entry> entries_;
};

}  // namespace host
