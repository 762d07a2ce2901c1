// The object-model entry points plug-ins call: creation, instantiation,
// utilities, pre-dirty marks.
#include "objectmodel/Boss.h"
#include "CPMUnknown.h"
#include "commands/AppendOnlyUndo.h"
#include "CreateObject.h"
#include "databases/Database.h"
#include "InterfacePtr.h"
#include "session/Session.h"
#include "UtilsBoss.h"

namespace vchost_detail {

// A null database or kInvalidUID gives null without asking the database.
IPMUnknown* InstantiateInterface(IDataBase* database, UID uid, PMIID iid) {
  if (database == nullptr || uid == kInvalidUID) return nullptr;
  return database->Instantiate(uid, iid);
}

void PreDirtyImplementation(const IPMUnknown* boss, const IPMUnknown* self, ImplementationID which, bool16 allowUndo) {
  host::Session* session = host::Session::Current();
  if (boss == nullptr || session == nullptr) return;
  host::Boss* owner = host::Boss::FromUnknown(boss);
  // A valid `which` decides the slot and `self` is then ignored; otherwise the slot is the one
  // whose object is `self`. If neither finds one, nothing is marked.
  host::Boss::Slot* slot = which.IsValid() ? owner->FindSlotByImplementation(which) : owner->FindSlot(self);
  if (slot == nullptr) return;
  session->Commands().PreDirty(*owner, *slot, allowUndo != kFalse);
}

IDataBase* DataBaseOf(const IPMUnknown* object) {
  if (object == nullptr) return nullptr;
  // FromUnknown is an unchecked cast, so the boss itself must be fetched first; `object` may be
  // just one of its implementations. The pointer releases its reference on return.
  InterfacePtr<IPMUnknown> boss(object, IID_IUNKNOWN);
  return boss ? host::Boss::FromUnknown(boss.get())->GetHome() : nullptr;
}

// A boss that was never given a home still has its initial kInvalidUID, so that is the answer for
// objects not stored in a database.
UID UIDOf(const IPMUnknown* object) {
  if (object == nullptr) return kInvalidUID;
  InterfacePtr<IPMUnknown> boss(object, IID_IUNKNOWN);
  return boss ? host::Boss::FromUnknown(boss.get())->GetUID() : kInvalidUID;
}

}  // namespace vchost_detail

namespace host {

// Finds the slot by `self` alone and always allows undo; the last argument sets this call apart
// from PreDirtyImplementation.
void PreDirtyAppending(const IPMUnknown* boss, const IPMUnknown* self) {
  Session* session = Session::Current();
  if (boss == nullptr || session == nullptr) return;
  Boss* owner = Boss::FromUnknown(boss);
  Boss::Slot* slot = owner->FindSlot(self);
  if (slot == nullptr) return;
  session->Commands().PreDirty(*owner, *slot, true, true);
}

}  // namespace host

IPMUnknown* CreateObject(ClassID classID, PMIID iid) {
  host::Session* session = host::Session::Current();
  if (session == nullptr) return nullptr;
  host::Boss* boss = session->Registry().NewBoss(classID);
  if (boss == nullptr) return nullptr;
  IPMUnknown* result = boss->QueryInterface(iid);
  // The query must come first: its reference keeps the new boss alive for the caller. When the
  // boss lacks `iid`, this release drops the only reference and the caller gets null.
  boss->Release();
  return result;
}

// Queries the session's one utilities boss instead of creating a new object, so callers share it.
IPMUnknown* UtilsBoss::QueryUtils(PMIID iid) {
  host::Session* session = host::Session::Current();
  if (session == nullptr || session->UtilitiesBoss() == nullptr) return nullptr;
  return session->UtilitiesBoss()->QueryInterface(iid);
}
