// Control of one host session, for the headless host program and for tests.
// This is the host's own runtime API, not part of what plug-ins call.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "IPanelEventService.h"
#include "PMTypes.h"
#include "UIDRef.h"

class IDataBase;

namespace host {
class Session;
}

namespace vchost {

// One interface that a plug-in's add-in would give a boss and that the
// session leaves out, so that another plug-in may give it instead. Only tests
// set these: they put a stand-in in place of one product interface without
// depending on which module the loader meets first.
struct WithheldInterface {
  std::string plugIn;  // the plug-in's own name
  ClassID boss;
  PMIID iid;
  // True: the plug-in's own definition of the boss `boss` is left out
  // (`iid` is not looked at), so a stand-in may define that class.
  bool wholeBoss = false;
};

// The product the host runs as (WLocaleSetting::GetLocale tells plug-ins).
enum class Product { kInDesign, kInCopy };

struct SessionOptions {
  // Folder of plug-in modules; empty: "plugins" beside the folder of the running program.
  std::string pluginsFolder;
  // Folder of the session's persistent data; empty: the platform's profile folder.
  std::string profileFolder;
  // The user interface's language: the string tables' locale.
  std::string locale = "en_US";
  Product product = Product::kInDesign;
  // Receives one line per diagnostic (refused plug-ins, leaks, corrupt files).
  // Default: standard error, prefixed "vchost: ".
  std::function<void(const std::string&)> diagnostics;
  // Add-in interfaces left out while loading (see WithheldInterface).
  std::vector<WithheldInterface> withheld;
};

// What a session means to do with a document it opens. A session that will
// change it holds its lock from the opening until it closes it, so another
// session that wants to change it waits (a bounded time, $VCHOST_LOCK_WAIT
// seconds, 30 by default) and then fails: two sessions never write one
// document over each other. Reading needs no lock: a save replaces the file
// whole, so a reader sees the old or the new document.
enum class DocumentAccess { kRead, kChange };

struct BossReport {
  uint32 classID = 0;
  std::string name;
};

struct PlugInReport {
  std::string name;  // the plug-in's own name; the file name when it never answered
  std::string file;
  uint32 prefix = 0;
  bool loaded = false;
  std::string refusal;  // why it was refused, one line
  std::vector<uint32> implementations;
  std::vector<BossReport> bosses;
  // Add-in interfaces the session left out, as "BOSS IID" identifier texts.
  std::vector<std::string> withheld;
};

// Facts about a document file, read without opening it in a session.
struct DocumentFileReport {
  uint32 formatVersion = 0;
  uint32 rootUID = 0;
  struct Object {
    uint32 uid = 0;
    uint32 classID = 0;
    std::string className;  // empty when no loaded plug-in defines the boss
    struct Slot {
      uint32 iid = 0;
      uint32 implementation = 0;
      std::string implementationName;
      uint32 bytes = 0;
    };
    std::vector<Slot> slots;
  };
  std::vector<Object> objects;
};

// One running host session. Only one exists at a time in a process; it is
// bound to the thread that starts it (the main thread).
class VCHOST_API HostSession {
 public:
  // Starts a session: loads the plug-ins, reads the session data, starts the
  // services. Null with `error` set when the session cannot start at all: no
  // profile folder is known (HOME unset or relative) or the plug-ins folder
  // cannot be listed. A profile folder that cannot be made or written is no
  // reason: the session runs with what it could read, and only saving fails.
  static std::unique_ptr<HostSession> Start(const SessionOptions& options, std::string& error);
  ~HostSession();  // quits if Quit was not called
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  const std::vector<PlugInReport>& PlugIns() const;

  // Documents. A new document is announced to new-document responders.
  UIDRef NewDocument();
  // Saves `document` to `path`. A document not opened for a change takes the
  // lock of `path` for the save only (waiting as an opening does).
  ErrorCode SaveDocument(IDataBase* document, const std::string& path, std::string& error);
  // Opens a document file; null with `error` set when it cannot be read, or
  // (kChange) when another session holds it past the wait: "PATH: in use by
  // another session (pid N)". The file is never changed by a failed open.
  IDataBase* OpenDocument(const std::string& path, std::string& error, DocumentAccess access = DocumentAccess::kRead);
  // Takes the lock of `document`, opened for reading, because the session
  // is now about to change it; true at once when it holds it already. False
  // with `error` set when another session holds it past the wait, or saved
  // the file since this session read it (the change would lose theirs).
  bool LockDocument(IDataBase* document, std::string& error);
  void CloseDocument(IDataBase* document);
  std::vector<IDataBase*> Documents() const;
  static bool ReadDocumentFileReport(const std::string& path, DocumentFileReport& report, std::string& error);

  // Runs scheduled commands and posted completions until nothing is pending,
  // asynchronous jobs included (their completions run here).
  void RunUntilIdle();
  // The same, but returns once `deadline` has passed even with work pending
  // (after the command or completion it was running); true when it returned
  // because nothing was pending. For a command that keeps the session busy
  // (a watch) and does its own work between slices.
  bool RunUntilIdleOrDeadline(std::chrono::steady_clock::time_point deadline);

  // Idle state checks, off at start: while on, a run with a deadline
  // (RunUntilIdleOrDeadline, as a watch of the document runs the loop) asks
  // each of `resources` of `document` for a queued state check through its
  // state updater about once a second, the first time at once; each updater
  // decides by its status interval which checks really run. With nothing
  // pending such a run waits for its deadline. `round`, when given, is called
  // before (false) and after (true) each round of requests. Switching them on
  // again replaces the earlier ones; closing the document switches them off.
  void StartIdleStateChecks(IDataBase* document, std::vector<UID> resources,
                            std::function<void(bool asked)> round = {});
  void StopIdleStateChecks();

  // Shuts the services down, saves the session data, closes the documents,
  // unloads the plug-ins. Returns the leak report: one line per boss still
  // referenced (empty when everything was released).
  std::vector<std::string> Quit();
  // After Quit: why the session data, changed in this session, was not
  // saved (the profile folder cannot be made or written, the file there could
  // not be read); empty when it was saved or nothing had changed. Quit has
  // printed it as one diagnostic line already.
  std::string SessionDataNotSaved() const;

  // The bosses still alive right now, as leak lines.
  std::vector<std::string> LiveBosses() const;

 private:
  explicit HostSession(std::unique_ptr<host::Session> session);
  std::unique_ptr<host::Session> session_;
};

// `text` with every control character shown escaped (\n, \t, \x1b),
// so that a message quoting outside input stays one line of a terminal or a
// log. Other bytes are kept as they are. Any thread.
VCHOST_API std::string OneLine(const std::string& text);

// Headless alerts: what was shown, and which button the next ones press.
class VCHOST_API Alerts {
 public:
  struct Record {
    std::string kind;  // "error", "warning", "information", "modal"
    std::string message;
    int16 answer = 0;
    std::vector<std::string> buttons;  // translated, in order; empty for the one-button kinds
    int16 icon = 0;                    // the modal alert's icon; 0 for the other kinds
  };
  // 0 presses the default button (the initial setting). An alert with fewer
  // buttons than `button` presses none: it answers 0.
  static void SetAnswer(int16 button);
  // Why an alert since the last call pressed no button (the answer set has
  // no button there), and cleared; empty when none did.
  static std::string TakeAnswerRefusal();
  static std::vector<Record> Recorded();
  static void ClearRecorded();
  // Where alerts are printed; default standard error. Null silences them.
  static void SetPrinter(std::function<void(const std::string&)> printer);
};

// The stand-in for the host's HTML panels: records every panel event and
// hands each to a listener on the main thread, as a real panel answers later
// through scripting. Thread-safe.
class VCHOST_API KorvexPanel {
 public:
  static std::vector<PanelEvent> Events();
  static void ClearEvents();
  // Null: events are only recorded.
  static void SetListener(std::function<void(const PanelEvent&)> listener);
  // What dispatching returns (0 by default); non-zero stands for a panel
  // that is not open, and such events are neither recorded nor delivered.
  static void SetDispatchResult(ErrorCode result);
};

}  // namespace vchost
