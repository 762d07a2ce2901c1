// The documents the commands of one vchost session work on: a document named
// by several commands of a run is opened once and shared, as a host keeps a
// document open for a designer; a one-shot command's documents close at quit.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

// The one path of a command through a document of the session: open it
// (UseDocument: the session's open copy when there is one), act on it, save
// it once when the command changed it (SaveIfChanged: within a run, at the
// run's end), print the report. Every error is reported as
// "vchost: COMMAND: WHY". Main thread.
class CommandDocument {
 public:
  // Opens `path` for `command`; when it cannot be opened the error is
  // reported and get() is null.
  CommandDocument(vchost::HostSession& session, std::string command, const std::string& path,
                  vchost::DocumentAccess access = vchost::DocumentAccess::kChange, bool fetchGoneFiles = true);

  IDataBase* get() const { return document_; }
  explicit operator bool() const { return document_ != nullptr; }

  // Exit status 1, after reporting `why`.
  int Fail(const std::string& why) const;
  // The host's error the last command left (cleared), or `otherwise` when it
  // left none: exit status 1 after reporting it.
  int FailWithHostError(const std::string& otherwise) const;
  // Saves the document when the command changed it; false after reporting
  // why not, after `context` ("the results could not be saved: ").
  bool Save(const std::string& context = "") const;
  // The end of a command that changed the document: saved first, then
  // `report` printed as JSON or through `plain`; `status`, or 1 when the
  // save failed (nothing printed).
  int SaveAndPrint(const nlohmann::json& report, bool json, const std::function<void(const nlohmann::json&)>& plain,
                   int status = 0) const;

 private:
  vchost::HostSession& session_;
  std::string command_;
  IDataBase* document_ = nullptr;
};

// The host's global error text, cleared; `otherwise` when there is none.
std::string TakeHostError(const std::string& otherwise);

}  // namespace vchost_app
