// The documents the commands of one vchost session work on: a document named
// by several commands of a run is opened once and shared, as a host keeps a
// document open for a designer; a one-shot command's documents close at quit.
#pragma once

#include <string>
#include <vector>

#include "HostSession.h"
#include "ILinkManager.h"
#include "InterfacePtr.h"

class IDataBase;

namespace vchost_app {

// The open document of `path` (the same file, however the path is written),
// or the file opened now (the cached files of its links that are gone fetched
// again); null with `error` set when it cannot be opened.
// A command that may change the document (kChange, the default) has the
// session hold its lock, so another session changing it at the same time
// waits for this one (and fails after the wait: "DOC: in use by another
// session (pid N)"); a command that only reads passes kRead.
// A command that fetches gone files itself, after its own checks, passes
// false for `fetchGoneFiles`.
IDataBase* UseDocument(vchost::HostSession& session, const std::string& path, std::string& error,
                       vchost::DocumentAccess access = vchost::DocumentAccess::kChange, bool fetchGoneFiles = true);

// The link manager of `document`'s root; null without one.
InterfacePtr<ILinkManager> LinkManagerOf(IDataBase* document);

// Saves `document` to the file it came from when a command changed it;
// false with `error` set when the save failed. While saves are deferred
// (DeferredSaves) it leaves the document changed and succeeds.
bool SaveIfChanged(vchost::HostSession& session, IDataBase* document, std::string& error);

// While one lives, the commands' saves wait: a run of many commands saves
// each changed document once, with SaveChangedDocuments, rather than after
// every command. Main thread; one at a time.
class DeferredSaves {
 public:
  DeferredSaves();
  ~DeferredSaves();
  DeferredSaves(const DeferredSaves&) = delete;
  DeferredSaves& operator=(const DeferredSaves&) = delete;
};

// Saves every open document of the session that a command asked to save
// while saves waited and that has changes since it was read or last saved,
// each to its file; the errors of those that failed,
// one "cannot write PATH: WHY" each (empty: all saved).
std::vector<std::string> SaveChangedDocuments(vchost::HostSession& session);

}  // namespace vchost_app
