#include "session/Session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "objectmodel/BossTracker.h"
#include "actions/ActiveContextImpl.h"
#include "databases/DocumentImpl.h"
#include "layout/LayoutTree.h"
#include "layout/LayoutViewListImpl.h"
#include "FileUtils.h"
#include "IDThreading.h"
#include "IResponder.h"
#include "LinksPanel.h"
#include "services/SignalMgrImpl.h"
#include "plugins/HostStrings.h"
#include "plugins/StringTables.h"
#include "scripting/ScriptCatalog.h"
#include "platform/Folders.h"
#include "session/SessionDataMerge.h"

namespace host {
namespace {

// Read by any thread (GetExecutionContextSession), written by the main thread
// at start and quit.
std::atomic<Session*> gCurrent{nullptr};

constexpr const char* kSessionDataFileName = "SessionData.vcdb";

// "plugins" beside the folder of the running program.
std::string DefaultPlugInsFolder() {
  // For a program in /opt/host/bin this gives /opt/host/plugins. When the program folder is
  // unknown, the relative name depends on the working folder.
  IDFile programFolder;
  if (!FileUtils::GetAppFolder(programFolder)) return "plugins";
  return (std::filesystem::path(programFolder.GetPath()).parent_path() / "plugins").string();
}

// Why the platform knows no profile folder: HOME unset or not absolute.
std::string WhyNoHomeFolder() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return "HOME is not set";
  return std::string("HOME is not an absolute path: ") + home;
}

// The plug-ins folder must be a folder that can be listed: a session without
// its plug-ins would answer every command wrongly.
bool CheckPlugInsFolder(const std::string& folder, std::string& error) {
  std::error_code failure;
  std::filesystem::directory_iterator listing(folder, failure);
  if (!failure) return true;
  error = "cannot read the plug-ins folder " + folder + ": " + failure.message();
  return false;
}

// "SessionData.vcdb.unreadable-YYYYMMDD-HHMMSS" beside `path`, with a
// number added while that name is taken.
bool MoveAsideUnderNewName(const std::string& path, std::string& keptAs) {
  char stamp[32] = {};
  const std::time_t now = std::time(nullptr);
  struct tm utc {};
  ::gmtime_r(&now, &utc);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate =
        path + ".unreadable-" + stamp + (attempt == 0 ? std::string() : "-" + std::to_string(attempt));
    // A hard link never replaces what is there, so no earlier kept file is lost.
    if (::link(path.c_str(), candidate.c_str()) == 0) {
      ::unlink(path.c_str());
      keptAs = candidate;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// True when the file at `path` can be opened for reading: a file that cannot
// be read as session data then holds something else, rather than being
// out of reach (permissions, an I/O error), which is no reason to move it.
bool CanBeOpened(const std::string& path) {
  struct stat information {};
  if (::stat(path.c_str(), &information) != 0 || !S_ISREG(information.st_mode)) return false;
  FILE* file = std::fopen(path.c_str(), "rbe");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

}  // namespace

Session::FileIdentity Session::IdentityOf(const std::string& path) {
  struct stat information {};
  FileIdentity identity;
  if (::stat(path.c_str(), &information) != 0) return identity;
  identity.device = information.st_dev;
  identity.inode = information.st_ino;
  identity.size = information.st_size;
  identity.modifiedSeconds = information.st_mtim.tv_sec;
  identity.modifiedNanoseconds = information.st_mtim.tv_nsec;
  return identity;
}

Session::Session(vchost::SessionOptions options) : options_(std::move(options)) {
  commands_.SetLinkCommandSignals(
      [this](ServiceID signal, ICommand* command, IDataBase* database) { SendLinkCommandSignal(signal, command, database); });
}

Session::~Session() {
  if (started_ && !quit_) Quit();
  Session* self = this;
  // Clears the pointer only if it is still this session: one whose Start was refused because
  // another was running must not unset that other one. A failed exchange writes to its first
  // argument, hence the local copy.
  gCurrent.compare_exchange_strong(self, nullptr);
}

Session* Session::Current() { return gCurrent.load(std::memory_order_acquire); }

void Session::Diagnose(const std::string& line) const {
  if (options_.diagnostics) {
    options_.diagnostics(line);
    return;
  }
  std::fprintf(stderr, "vchost: %s\n", vchost::OneLine(line).c_str());
}

bool Session::Start(std::string& error) {
  if (gCurrent.load() != nullptr) {
    error = "a session is already running in this process";
    return false;
  }
  IDThreading::SetMainThread();
  if (!FindProfileFolder(error)) return false;
  std::string plugInsFolder = options_.pluginsFolder.empty() ? DefaultPlugInsFolder() : options_.pluginsFolder;
  if (!CheckPlugInsFolder(plugInsFolder, error)) return false;
  // From here on a failed return leaves started_ true, so Quit, called directly or by the
  // destructor, takes down whatever was set up.
  gCurrent = this;
  started_ = true;
  StringTables::Instance().RemoveAll();
  ScriptCatalog::Instance().RemoveAll();
  StringTables::Instance().SetLocale(options_.locale);
  AddHostStrings();
  if (!loader_.RegisterHost(registry_, error)) return false;
  loader_.Withhold(options_.withheld);
  // Problems with plug-ins go to Diagnose and do not end the start, unlike a failure to register
  // the host itself.
  loader_.LoadFolder(plugInsFolder, registry_, [this](const std::string& line) { Diagnose(line); });
  // Built after loading, so that providers from plug-ins are in the registry, and before
  // StartServices and Dispatch, which look them up.
  services_.Build(registry_);
  if (!OpenSessionData(error)) return false;
  if (Boss* boss = SessionBoss()) {
    InterfacePtr<ISession> session(boss, UseDefaultIID());
    // Not counted: the session boss lives until the session data closes,
    // and the pointer is withdrawn before that.
    sessionInterface_.store(session.get(), std::memory_order_release);
  }
  utilities_ = registry_.NewBoss(kUtilsBoss);
  // Comes last, because a service's Startup may already ask for the session interface, its data or
  // the utilities.
  StartServices();
  return true;
}

bool Session::FindProfileFolder(std::string& error) {
  profileFolder_ = options_.profileFolder;
  if (profileFolder_.empty()) {
    std::optional<std::string> folder = vcplatform::ProfileFolder();
    if (!folder) {
      error = "cannot determine the profile folder: " + WhyNoHomeFolder();
      return false;
    }
    profileFolder_ = *folder;
  }
  // A profile folder that cannot be made leaves the session with its
  // defaults; only saving is given up, which Quit reports.
  if (!vcplatform::EnsureFolder(profileFolder_, 0700)) {
    std::error_code failure;
    std::filesystem::create_directories(profileFolder_, failure);
    profileUnwritable_ = "cannot create the profile folder " + profileFolder_ + ": " +
                         (failure ? failure.message() : std::string("not a folder"));
  }
  return true;
}

bool Session::OpenSessionData(std::string& error) {
  const std::string path = profileFolder_ + "/" + kSessionDataFileName;
  std::error_code failure;
  if (std::filesystem::exists(path, failure)) {
    std::string why;
    sessionDataBase_ = Database::Load(registry_, DatabaseKind::kSessionData, path, "session data", why);
    if (!sessionDataBase_ && !KeepSessionDataAside(path, why)) {
      Diagnose("session data " + why + "; starting with defaults, the file is left as it is");
      sessionDataUnwritable_ = why + "; the file is left as it is";
    }
  }
  if (!sessionDataBase_) sessionDataBase_ = std::make_unique<Database>(registry_, DatabaseKind::kSessionData, "session data");
  Database& database = *sessionDataBase_;
  if (database.GetRootUID() == kInvalidUID || database.GetClass(database.GetRootUID()) != kSessionBoss) {
    UID root = database.NewUID(kSessionBoss);
    if (root == kInvalidUID) {
      error = "cannot create the session object";
      return false;
    }
    database.SetRootUID(root);
  }
  auto findOrCreate = [&database](ClassID classID) {
    std::vector<UID> existing = database.FindObjectsOfClass(classID);
    return existing.empty() ? database.NewUID(classID) : existing.front();
  };
  workspaceUID_ = findOrCreate(kWorkspaceBoss);
  sessionDataUID_ = findOrCreate(kSessionDataBoss);
  if (workspaceUID_ == kInvalidUID || sessionDataUID_ == kInvalidUID) {
    error = "cannot create the session workspace";
    return false;
  }
  sessionDataAsRead_ = database.ToImage();
  // From here on, objects created or deleted inside a command are part of its undo step.
  database.SetLifecycleObserver(&commands_);
  return true;
}

bool Session::KeepSessionDataAside(const std::string& path, const std::string& why) {
  if (!CanBeOpened(path)) return false;
  bool unavailable = false;
  std::string lockError;
  std::unique_ptr<DocumentLock> lock = DocumentLock::Acquire(path, DocumentLock::DefaultWait(), lockError, &unavailable);
  if (!lock && !unavailable) return false;
  // Another session may have kept it aside (or written good data) meanwhile.
  DatabaseImage image;
  std::string again;
  if (!std::filesystem::exists(path) || ReadDatabaseImage(path, DatabaseKind::kSessionData, image, again)) {
    if (std::filesystem::exists(path)) return false;
    Diagnose("session data " + why + "; another session has already kept it aside; starting with defaults");
    return true;
  }
  std::string keptAs;
  if (!MoveAsideUnderNewName(path, keptAs)) return false;
  Diagnose("session data " + why + ". It was kept as " + keptAs +
           " and the session starts with default settings, which are saved as usual. Set again what you had "
           "changed (vchost prefs, vchost script); a file written by a newer vchost can be used with that vchost "
           "again by renaming it back to " + kSessionDataFileName + ".");
  return true;
}

Boss* Session::SessionBoss() const {
  return sessionDataBase_ ? sessionDataBase_->FindBoss(sessionDataBase_->GetRootUID()) : nullptr;
}

void Session::StartServices() {
  for (ClassID id : services_.Providers(kStartupShutdownService)) {
    Boss* boss = registry_.NewBoss(id);
    if (boss == nullptr) continue;
    InterfacePtr<IStartupShutdownService> service(boss, UseDefaultIID());
    // The interface pointer holds its own reference, so a boss with the service outlives this
    // release and GetOwner below still works.
    boss->Release();
    if (!service) continue;
    try {
      service->Startup();
    } catch (...) {
      Diagnose("a start-up service of " + boss->GetOwner() + " failed");
    }
    // Kept even when Startup threw, so Shutdown is called on such a service too.
    startedServices_.push_back(std::move(service));
  }
}

void Session::StopServices() {
  // Goes backwards, so a service is shut down before those started ahead of it, which it may rely
  // on. One that throws does not stop the rest.
  for (auto service = startedServices_.rbegin(); service != startedServices_.rend(); ++service) {
    try {
      (*service)->Shutdown();
    } catch (...) {
      Diagnose("a shutdown service failed");
    }
  }
  startedServices_.clear();
}

void Session::SaveSessionData() {
  if (!sessionDataBase_ || !sessionDataBase_->IsModified()) return;
  std::string error = !sessionDataUnwritable_.empty() ? sessionDataUnwritable_ : profileUnwritable_;
  if (error.empty()) {
    // Other sessions may have written the file since this one read it (a
    // watch renewing tokens while a command sets a preference): under the
    // file's lock, only what this session changed goes into what is there now.
    const std::string path = profileFolder_ + "/" + kSessionDataFileName;
    bool unavailable = false;
    std::unique_ptr<DocumentLock> lock = DocumentLock::Acquire(path, DocumentLock::DefaultWait(), error, &unavailable);
    if (lock || unavailable) {
      error.clear();
      DatabaseImage merged = sessionDataBase_->ToImage();
      DatabaseImage disk;
      std::string unread;
      if (std::filesystem::exists(path) && ReadDatabaseImage(path, DatabaseKind::kSessionData, disk, unread)) {
        merged = MergeSessionData(sessionDataAsRead_, merged, disk);
      }
      if (Database::WriteImage(path, merged, error)) {
        sessionDataBase_->ResetModified();
        return;
      }
    }
  }
  sessionDataNotSaved_ = error;
  Diagnose("session data not saved: " + error);
}

std::vector<std::string> Session::Quit() {
  // A second call, or one on a session that never claimed the process, does nothing. The flag is
  // set at once, so the destructor does not repeat the work.
  if (!started_ || quit_) return {};
  quit_ = true;
  // Documents close while the plug-ins' services still run, so that close
  // responders find what they rely on; work they leave is run before the
  // services shut down.
  loop_.RunUntilIdle(commands_);
  while (!documents_.empty()) CloseDocument(documents_.back().get());
  loop_.RunUntilIdle(commands_);
  if (sessionDataBase_) {
    StopServices();
    loop_.RunUntilIdle(commands_);
  }
  // Every job ended in the loops above; this ends the worker threads and
  // releases the processors while the plug-ins' code is still loaded.
  work_.Stop();
  // Runs after the services' Shutdown, so their last changes are saved too, and before the
  // database is dropped below.
  SaveSessionData();
  // Tasks nobody will run may hold objects and code of the plug-ins.
  loop_.DropTasks();
  commands_.Clear();
  if (utilities_ != nullptr) utilities_->Release();
  utilities_ = nullptr;
  sessionInterface_.store(nullptr, std::memory_order_release);
  sessionDataBase_.reset();
  services_.Clear();
  loader_.CallUnloadHooks();
  // By now the documents, session data, services and utilities are released and the unload hooks
  // have run, so a boss still listed is held by something else.
  std::vector<std::string> leaks = BossTracker::Instance().Describe();
  for (const std::string& leak : leaks) Diagnose("leak: " + leak);
  // Code of leaked objects must stay mapped: their destructors may still run.
  if (leaks.empty()) {
    loader_.CloseModules();
  } else {
    loader_.AbandonModules();
  }
  StringTables::Instance().RemoveAll();
  ScriptCatalog::Instance().RemoveAll();
  // Cleared last, because interfaces such as SessionImpl reach the session through this pointer
  // while Quit is still at work. Afterwards another session can start.
  gCurrent = nullptr;
  return leaks;
}

UIDRef Session::NewDocument() {
  // The number is used up even when creation fails: if the second attempt fails, the next document
  // is Untitled-3.
  auto database = std::make_unique<Database>(registry_, DatabaseKind::kDocument, "Untitled-" + std::to_string(++untitledCount_));
  UID root = database->NewUID(kDocBoss);
  UID workspace = database->NewUID(kDocWorkspaceBoss);
  if (root == kInvalidUID || workspace == kInvalidUID) return UIDRef();
  database->SetRootUID(root);
  {
    // The block releases the interface pointer before the return below can destroy the database
    // with the object in it.
    InterfacePtr<IDocument> document(database.get(), root, UseDefaultIID());
    static_cast<DocumentImpl*>(document.get())->SetWorkspace(workspace);
  }
  database->SetLifecycleObserver(&commands_);
  if (LayoutTree::EnsureFirstPage(database.get()) == kInvalidUID) return UIDRef();
  UIDRef ref(database.get(), root);
  documents_.push_back(std::move(database));
  // Sent once the document is listed, so responders can find it through Documents or FindDatabase.
  SendSignal(kNewDocSignalResponderService, ref);
  return ref;
}

Database* Session::OpenDocument(const std::string& path, std::string& error, vchost::DocumentAccess access) {
  std::string name = std::filesystem::path(path).filename().string();
  // The lock comes first, so that what is read is what no other session is
  // changing. A folder where no lock file can be made cannot take a save
  // either; the document is read, and the save reports that.
  std::unique_ptr<DocumentLock> lock;
  if (access == vchost::DocumentAccess::kChange) {
    bool unavailable = false;
    lock = DocumentLock::Acquire(path, DocumentLock::DefaultWait(), error, &unavailable);
    if (!lock && !unavailable) return nullptr;
    error.clear();
  }
  const FileIdentity identity = IdentityOf(path);
  std::unique_ptr<Database> database = Database::Load(registry_, DatabaseKind::kDocument, path, name, error);
  if (!database) return nullptr;
  InterfacePtr<IDocument> document(database.get(), database->GetRootUID(), UseDefaultIID());
  if (!document) {
    error = path + ": the document object is missing";
    return nullptr;
  }
  static_cast<DocumentImpl*>(document.get())->SetFilePath(path);
  document.reset();
  if (database->LoadedFormatVersion() < kFirstLayeredDatabaseFormatVersion) {
    // Rebuilt in memory only: the file stays as it was until it is saved,
    // so the upgrade alone is no change to save.
    LayoutTree::UpgradeToLayers(database.get());
    database->ResetModified();
  }
  database->SetLifecycleObserver(&commands_);
  Database* opened = database.get();
  documents_.push_back(std::move(database));
  documentFiles_[opened] = identity;
  if (lock) documentLocks_[opened] = std::move(lock);
  // As the Links panel reads the document's resources when it opens: the
  // information the plug-ins derive from each resource's URI and stamp is
  // there before a responder or a program asks for it.
  vchost::ReadResourceInformation(opened);
  SendSignal(kOpenDocSignalResponderService, UIDRef(opened, opened->GetRootUID()));
  return opened;
}

bool Session::LockDocument(IDataBase* document, std::string& error) {
  Database* database = FindDatabase(document);
  if (database == nullptr || database == sessionDataBase_.get()) {
    error = "no such open document";
    return false;
  }
  if (documentLocks_.count(database) != 0) return true;
  InterfacePtr<IDocument> root(database, database->GetRootUID(), UseDefaultIID());
  const std::string path = root ? root->GetFilePath() : std::string();
  if (path.empty()) return true;  // never saved: nobody else can have it
  bool unavailable = false;
  std::unique_ptr<DocumentLock> lock = DocumentLock::Acquire(path, DocumentLock::DefaultWait(), error, &unavailable);
  if (!lock) {
    if (!unavailable) return false;
    error.clear();
    return true;
  }
  const auto read = documentFiles_.find(database);
  if (read != documentFiles_.end() && !(read->second == IdentityOf(path))) {
    error = path + ": changed by another session since this session opened it";
    return false;
  }
  documentLocks_[database] = std::move(lock);
  return true;
}

bool Session::SaveDocument(IDataBase* document, const std::string& path, std::string& error) {
  Database* database = FindDatabase(document);
  if (database == nullptr) {
    error = "no such open document";
    return false;
  }
  // A document not opened for a change is written under the lock of its
  // target for the save only; one opened for a change holds its own lock,
  // and takes the target's instead when it is saved somewhere else.
  std::unique_ptr<DocumentLock> saveLock;
  const auto held = documentLocks_.find(database);
  const bool holdsTarget = held != documentLocks_.end() && held->second &&
                           DocumentLock::LockFileOf(path) == held->second->LockFile();
  if (!holdsTarget && database != sessionDataBase_.get()) {
    bool unavailable = false;
    saveLock = DocumentLock::Acquire(path, DocumentLock::DefaultWait(), error, &unavailable);
    if (!saveLock && !unavailable) return false;
    error.clear();
  }
  if (!database->Save(path, error)) return false;
  documentFiles_[database] = IdentityOf(path);
  if (saveLock && held != documentLocks_.end()) held->second = std::move(saveLock);
  InterfacePtr<IDocument> root(database, database->GetRootUID(), UseDefaultIID());
  if (root) static_cast<DocumentImpl*>(root.get())->SetFilePath(path);
  database->SetName(std::filesystem::path(path).filename().string());
  return true;
}

void Session::CloseDocument(IDataBase* document) {
  for (auto entry = documents_.begin(); entry != documents_.end(); ++entry) {
    if (entry->get() != document) continue;
    SendSignal(kCloseDocSignalResponderService, UIDRef(entry->get(), (*entry)->GetRootUID()));
    idleChecks_.StopFor(document);
    // Nothing of a job for this document may run once it is gone.
    work_.CancelJobsOf(document);
    commands_.Forget(document);
    documentLocks_.erase(entry->get());
    documentFiles_.erase(entry->get());
    ForgetDocumentInActiveContext(SessionBoss(), document);
    CloseLayoutViewsOf(SessionBoss(), document);
    documents_.erase(entry);
    return;
  }
}

std::vector<IDataBase*> Session::Documents() const {
  std::vector<IDataBase*> list;
  for (const auto& document : documents_) list.push_back(document.get());
  return list;
}

Database* Session::FindDatabase(IDataBase* database) const {
  if (database == sessionDataBase_.get()) return sessionDataBase_.get();
  for (const auto& document : documents_) {
    if (document.get() == database) return document.get();
  }
  return nullptr;
}

void Session::SendSignal(ServiceID signal, const UIDRef& document) {
  Dispatch(signal, [&](SignalMgrImpl& manager) { manager.Set(signal, document); });
}

void Session::SendLinkCommandSignal(ServiceID signal, ICommand* command, IDataBase* database) {
  Dispatch(signal, [&](SignalMgrImpl& manager) { manager.SetLinkCommand(signal, command, database); });
}

void Session::Dispatch(ServiceID signal, const std::function<void(SignalMgrImpl&)>& fill) {
  const std::vector<ClassID>& responders = services_.Providers(signal);
  if (responders.empty()) return;
  Boss* signalBoss = registry_.NewBoss(kSignalMgrBoss);
  if (signalBoss == nullptr) return;
  InterfacePtr<ISignalMgr> manager(signalBoss, UseDefaultIID());
  signalBoss->Release();
  fill(*static_cast<SignalMgrImpl*>(manager.get()));
  for (ClassID id : responders) {
    // Each responder is made anew for the signal, so it cannot count on members set during an
    // earlier one. One that throws is reported, and the next is still called.
    Boss* boss = registry_.NewBoss(id);
    if (boss == nullptr) continue;
    InterfacePtr<IResponder> responder(boss, UseDefaultIID());
    boss->Release();
    if (!responder) continue;
    try {
      responder->Respond(manager.get());
    } catch (...) {
      Diagnose("a responder of " + boss->GetOwner() + " failed");
    }
  }
}

}  // namespace host
