// The running session: everything the host keeps between start and quit.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "async/AsyncWorkManager.h"
#include "commands/CommandProcessor.h"
#include "databases/Database.h"
#include "databases/DocumentLock.h"
#include "HostSession.h"
#include "ISession.h"
#include "IStartupShutdownService.h"
#include "InterfacePtr.h"
#include "session/IdleStateChecks.h"
#include "session/MainLoop.h"
#include "objectmodel/ObjectRegistry.h"
#include "plugins/PlugInLoader.h"
#include "services/ServiceRegistry.h"

namespace host {

class SignalMgrImpl;

// Main thread only, except Loop(), whose Post and work counting are thread-safe.
class Session {
 public:
  explicit Session(vchost::SessionOptions options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The session of this process, or null.
  static Session* Current();

  bool Start(std::string& error);
  std::vector<std::string> Quit();
  bool HasQuit() const { return quit_; }
  // After Quit: why changed session data was not saved; empty when it was
  // saved or nothing had changed.
  const std::string& SessionDataNotSaved() const { return sessionDataNotSaved_; }

  ObjectRegistry& Registry() { return registry_; }
  CommandProcessor& Commands() { return commands_; }
  MainLoop& Loop() { return loop_; }
  IdleStateChecks& IdleChecks() { return idleChecks_; }
  AsyncWorkManager& Work() { return work_; }
  const ServiceRegistry& Services() const { return services_; }
  const PlugInLoader& Loader() const { return loader_; }
  const vchost::SessionOptions& Options() const { return options_; }
  void Diagnose(const std::string& line) const;

  Database* SessionDataBase() const { return sessionDataBase_.get(); }
  Boss* SessionBoss() const;
  // The session boss's ISession, not counted; null before start and after
  // the session data closed. Any thread.
  ISession* SessionInterface() const { return sessionInterface_.load(std::memory_order_acquire); }
  UID WorkspaceUID() const { return workspaceUID_; }
  UID SessionDataUID() const { return sessionDataUID_; }
  Boss* UtilitiesBoss() const { return utilities_; }
  const std::string& ProfileFolder() const { return profileFolder_; }

  UIDRef NewDocument();
  Database* OpenDocument(const std::string& path, std::string& error,
                         vchost::DocumentAccess access = vchost::DocumentAccess::kRead);
  bool LockDocument(IDataBase* document, std::string& error);
  bool SaveDocument(IDataBase* document, const std::string& path, std::string& error);
  void CloseDocument(IDataBase* document);
  std::vector<IDataBase*> Documents() const;
  Database* FindDatabase(IDataBase* database) const;

  // Tells every responder of `signal` about `document`.
  void SendSignal(ServiceID signal, const UIDRef& document);
  // Tells every responder of `signal` (before or after a link command) about
  // the command and the database it works on.
  void SendLinkCommandSignal(ServiceID signal, ICommand* command, IDataBase* database);

 private:
  bool FindProfileFolder(std::string& error);
  bool OpenSessionData(std::string& error);
  void StartServices();
  void StopServices();
  void SaveSessionData();
  // Moves the session data file that could not be read as session data
  // (`why`) aside, so that settings can be saved again; false when it
  // could not be moved (it is then left alone).
  bool KeepSessionDataAside(const std::string& path, const std::string& why);

  // The file as a session read it: a different one in its place means
  // another session saved it since.
  struct FileIdentity {
    uint64 device = 0;
    uint64 inode = 0;
    int64 size = -1;
    int64 modifiedSeconds = 0;
    int64 modifiedNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
  };
  static FileIdentity IdentityOf(const std::string& path);
  // Sends `signal` through a new signal manager that `fill` describes.
  void Dispatch(ServiceID signal, const std::function<void(SignalMgrImpl&)>& fill);

  vchost::SessionOptions options_;
  std::string profileFolder_;
  ObjectRegistry registry_;
  PlugInLoader loader_;
  ServiceRegistry services_;
  CommandProcessor commands_;
  MainLoop loop_;
  AsyncWorkManager work_{loop_};  // after the loop: its jobs count as the loop's work
  IdleStateChecks idleChecks_{loop_};
  std::unique_ptr<Database> sessionDataBase_;
  std::atomic<ISession*> sessionInterface_{nullptr};
  // Why the session data cannot be saved, found at start; empty when it can.
  std::string profileUnwritable_;      // the profile folder cannot be made
  std::string sessionDataUnwritable_;  // the file on disk could not be read: it is left alone
  std::string sessionDataNotSaved_;    // set by Quit when changed session data was not saved
  UID workspaceUID_ = kInvalidUID;
  UID sessionDataUID_ = kInvalidUID;
  Boss* utilities_ = nullptr;  // owned reference
  std::vector<InterfacePtr<IStartupShutdownService>> startedServices_;
  std::vector<std::unique_ptr<Database>> documents_;
  // The locks of the documents this session will change, held until they close.
  std::map<const Database*, std::unique_ptr<DocumentLock>> documentLocks_;
  // The files as each open document was read from them.
  std::map<const Database*, FileIdentity> documentFiles_;
  // The session data as this session found it (after making its root
  // objects): what it changed is what differs from this at quit.
  DatabaseImage sessionDataAsRead_;
  int32 untitledCount_ = 0;
  bool started_ = false;
  bool quit_ = false;
};

}  // namespace host
