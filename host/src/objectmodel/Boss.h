// A boss instance: the object that aggregates implementations and owns their
// single reference count.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "objectmodel/BossDefinition.h"
#include "IPMUnknown.h"
#include "PlugIn.h"

class IDataBase;

namespace host {

class Database;

// The count may be changed from any thread; everything else of a boss is used
// on the main thread (worker threads work on self-contained data only).
class Boss final : public IPMUnknown {
 public:
  struct Slot {
    PMIID iid;
    ImplementationID implementation;
    const ImplementationRegistration* registration;
    IPMUnknown* object;
  };

  // Creates every implementation of `definition`; `registrations` gives the
  // registration of each entry, in the same order. Starts with one reference,
  // which the creator owns.
  Boss(const BossDefinition& definition, const std::vector<const ImplementationRegistration*>& registrations);
  ~Boss() override;
  Boss(const Boss&) = delete;
  Boss& operator=(const Boss&) = delete;

  IPMUnknown* QueryInterface(PMIID iid) const override;
  void AddRef() const override;
  void Release() const override;

  ClassID GetClass() const { return class_; }
  const std::string& GetName() const { return name_; }
  const std::string& GetOwner() const { return owner_; }
  int32 ReferenceCount() const { return count_.load(std::memory_order_acquire); }

  std::vector<Slot>& Slots() { return slots_; }
  const std::vector<Slot>& Slots() const { return slots_; }
  Slot* FindSlot(const IPMUnknown* object);
  Slot* FindSlot(PMIID iid);
  // The slot of `iid` served by `implementation`; null when another
  // implementation serves `iid` now (a file saved while another plug-in
  // provided it). The loader lets only one plug-in give a boss an IID.
  Slot* FindSlot(PMIID iid, ImplementationID implementation);
  Slot* FindSlotByImplementation(ImplementationID implementation);

  // Where the boss is stored, for persistent objects.
  void SetHome(Database* database, UID uid) {
    database_ = database;
    uid_ = uid;
  }
  Database* GetHome() const { return database_; }
  UID GetUID() const { return uid_; }

  static Boss* FromUnknown(const IPMUnknown* boss) { return const_cast<Boss*>(static_cast<const Boss*>(boss)); }

 private:
  void DestroyImplementations();

  ClassID class_;
  std::string name_;
  std::string owner_;
  std::vector<Slot> slots_;
  mutable std::atomic<int32> count_{1};
  Database* database_ = nullptr;  // not owned; the database owns the boss's persistent reference
  UID uid_ = kInvalidUID;
  // The boss's neighbours in BossTracker's list of live bosses, guarded by
  // the tracker's lock.
  friend class BossTracker;
  mutable const Boss* trackedPrevious_ = nullptr;
  mutable const Boss* trackedNext_ = nullptr;
};

}  // namespace host
