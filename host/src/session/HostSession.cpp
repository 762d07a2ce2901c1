/*
 * Wraps one host::Session for the program that embeds the host: Start builds it and hands it out
 * only once it runs, the document and loop calls pass on to it, and destruction quits it.
 * Scheduled commands and posted completions run inside the two run calls and Quit, not in between.
 * The live boss list and the file report don't go through the wrapped session: one asks a
 * process-wide tracker, the other reads the file itself.
 */
#include "HostSession.h"

#include "objectmodel/BossTracker.h"
#include "session/Session.h"

namespace vchost {

HostSession::HostSession(std::unique_ptr<host::Session> session) : session_(std::move(session)) {}

// The leak list Quit returns is lost here; a caller that wants it calls Quit first, after which
// HasQuit skips this one.
HostSession::~HostSession() {
  if (session_ && !session_->HasQuit()) session_->Quit();
}

std::unique_ptr<HostSession> HostSession::Start(const SessionOptions& options, std::string& error) {
  auto session = std::make_unique<host::Session>(options);
  // Returning here destroys the half-started session, whose destructor quits it if it had become
  // the current one, so a later Start is not refused.
  if (!session->Start(error)) return nullptr;
  return std::unique_ptr<HostSession>(new HostSession(std::move(session)));
}

const std::vector<PlugInReport>& HostSession::PlugIns() const { return session_->Loader().Reports(); }

UIDRef HostSession::NewDocument() { return session_->NewDocument(); }

ErrorCode HostSession::SaveDocument(IDataBase* document, const std::string& path, std::string& error) {
  return session_->SaveDocument(document, path, error) ? kSuccess : kFailure;
}

IDataBase* HostSession::OpenDocument(const std::string& path, std::string& error, DocumentAccess access) {
  return session_->OpenDocument(path, error, access);
}

bool HostSession::LockDocument(IDataBase* document, std::string& error) { return session_->LockDocument(document, error); }

void HostSession::CloseDocument(IDataBase* document) { session_->CloseDocument(document); }

std::vector<IDataBase*> HostSession::Documents() const { return session_->Documents(); }

// Never calls the idle task, so this returns even while idle state checks are on.
void HostSession::RunUntilIdle() { session_->Loop().RunUntilIdle(session_->Commands()); }

void HostSession::StartIdleStateChecks(IDataBase* document, std::vector<UID> resources,
                                       std::function<void(bool asked)> round) {
  session_->IdleChecks().Start(document, std::move(resources), std::move(round));
}

void HostSession::StopIdleStateChecks() { session_->IdleChecks().Stop(); }

// With idle state checks on, an idle loop waits here until `deadline`, asking about once a second,
// instead of returning early.
bool HostSession::RunUntilIdleOrDeadline(std::chrono::steady_clock::time_point deadline) {
  return session_->Loop().RunUntilIdleOrDeadline(session_->Commands(), deadline);
}

std::vector<std::string> HostSession::Quit() { return session_->Quit(); }

std::string HostSession::SessionDataNotSaved() const { return session_->SessionDataNotSaved(); }

std::vector<std::string> HostSession::LiveBosses() const { return host::BossTracker::Instance().Describe(); }

bool HostSession::ReadDocumentFileReport(const std::string& path, DocumentFileReport& report, std::string& error) {
  host::DatabaseImage image;
  if (!host::ReadDatabaseImage(path, host::DatabaseKind::kDocument, image, error)) return false;
  // A session only supplies names; without one the report still carries the numeric IDs.
  host::Session* session = host::Session::Current();
  // Reset only after the image was read, so a failed call leaves the caller's report untouched.
  report = DocumentFileReport{};
  report.formatVersion = image.version;
  report.rootUID = image.root;
  for (const host::StoredObject& stored : image.objects) {
    DocumentFileReport::Object object;
    object.uid = stored.uid;
    object.classID = stored.classID.Get();
    if (session != nullptr) {
      if (const host::BossDefinition* boss = session->Registry().FindBoss(stored.classID)) object.className = boss->name;
    }
    for (const host::StoredSlot& slot : stored.slots) {
      DocumentFileReport::Object::Slot entry;
      entry.iid = slot.iid.Get();
      entry.implementation = slot.implementation.Get();
      entry.bytes = static_cast<uint32>(slot.bytes.size());
      if (session != nullptr) entry.implementationName = session->Registry().ImplementationName(slot.implementation);
      object.slots.push_back(entry);
    }
    report.objects.push_back(std::move(object));
  }
  return true;
}

}  // namespace vchost
