// The documents the commands of one vchost session work on: a document named
// by several commands of a run is opened once and shared, as a host keeps a
// document open for a designer; a one-shot command's documents close at quit.
#pragma once

#include <string>
#include <vector>

#include "HostSession.h"

class IDataBase;

namespace vchost_app {

// The open document of `path` (the same file, however the path is written),
// or the file opened now; null with `error` set when it cannot be opened.
IDataBase* UseDocument(vchost::HostSession& session, const std::string& path, std::string& error);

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

// Saves every open document of the session that has changes since it was
// read or last saved, each to its file; the errors of those that failed,
// one "cannot write PATH: WHY" each (empty: all saved).
std::vector<std::string> SaveChangedDocuments(vchost::HostSession& session);

}  // namespace vchost_app
