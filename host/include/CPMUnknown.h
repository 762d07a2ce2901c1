// Base of every implementation object: one interface of a boss.
#pragma once

#include "IPMUnknown.h"
#include "UIDRef.h"

class IDataBase;

namespace vchost_detail {
// Marks the implementation `self` of `boss` as about to change (see PreDirty).
VCHOST_API void PreDirtyImplementation(const IPMUnknown* boss, const IPMUnknown* self, ImplementationID which,
                                       bool16 allowUndo);
VCHOST_API IDataBase* DataBaseOf(const IPMUnknown* boss);
VCHOST_API UID UIDOf(const IPMUnknown* boss);
}  // namespace vchost_detail

// CPMUnknown<T> implements the reference counting and querying of T by
// delegating to the boss the object lives on: the boss owns the single count
// and destroys all its implementations together.
template <class T>
class CPMUnknown : public T {
 public:
  explicit CPMUnknown(IPMUnknown* boss) : boss_(boss) {}
  CPMUnknown(const CPMUnknown&) = delete;
  CPMUnknown& operator=(const CPMUnknown&) = delete;

  IPMUnknown* QueryInterface(PMIID iid) const override { return boss_->QueryInterface(iid); }
  void AddRef() const override { boss_->AddRef(); }
  void Release() const override { boss_->Release(); }

 protected:
  // Call before a persistent member changes. The host marks the database as
  // modified and, while a command runs, keeps the implementation's state as it
  // was so that undo can restore it. `which` names another implementation of
  // the same boss; kInvalidImpl means this one.
  void PreDirty(ImplementationID which = kInvalidImpl, bool16 allowUndo = kTrue) {
    vchost_detail::PreDirtyImplementation(boss_, this, which, allowUndo);
  }
  // The boss this object lives on (not counted; it outlives the object).
  IPMUnknown* GetBoss() const { return boss_; }

 private:
  IPMUnknown* boss_;
};

// The database and UID of the persistent boss `object` lives on; null and
// kInvalidUID for a boss that is not persistent.
inline IDataBase* GetDataBase(const IPMUnknown* object) { return vchost_detail::DataBaseOf(object); }
inline UID GetUID(const IPMUnknown* object) { return vchost_detail::UIDOf(object); }
inline UIDRef GetUIDRef(const IPMUnknown* object) { return UIDRef(GetDataBase(object), GetUID(object)); }
