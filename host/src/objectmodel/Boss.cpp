/*
 * Builds an object out of separately registered implementations and runs its lifetime by one
 * shared count. The constructor fills the slot table, creates the objects and joins the
 * BossTracker; a query searches the slots and counts a reference on the whole boss, and the last
 * Release deletes it with its implementations.
 */
#include "objectmodel/Boss.h"

#include "objectmodel/BossTracker.h"
#include "HostIDs.h"

namespace host {

Boss::Boss(const BossDefinition& definition, const std::vector<const ImplementationRegistration*>& registrations)
    : class_(definition.id), name_(definition.name), owner_(definition.owner) {
  slots_.reserve(definition.interfaces.size());
  for (std::size_t index = 0; index < definition.interfaces.size(); ++index) {
    const InterfaceEntry& entry = definition.interfaces[index];
    const ImplementationRegistration* registration = registrations[index];
    slots_.push_back(Slot{entry.iid, entry.implementation, registration, nullptr});
  }
  // Implementations are created after the slot table is complete, so a
  // constructor may already query its siblings.
  try {
    // Objects are made in slot order, so a constructor's query finds the siblings before it and
    // gets null for those after it.
    for (Slot& slot : slots_) slot.object = slot.registration->create(this);
  } catch (...) {
    // A constructor that throws gets no destructor call, so the objects made so far are destroyed
    // here.
    DestroyImplementations();
    throw;
  }
  BossTracker::Instance().Add(this);
}

Boss::~Boss() {
  // Leaving the tracker comes first, so that Describe does not meet a boss being taken apart.
  BossTracker::Instance().Remove(this);
  DestroyImplementations();
}

void Boss::DestroyImplementations() {
  // Reverse order of creation: an implementation goes before the earlier siblings it may have
  // queried.
  for (auto slot = slots_.rbegin(); slot != slots_.rend(); ++slot) {
    if (slot->object != nullptr) slot->registration->destroy(slot->object);
    slot->object = nullptr;
  }
}

IPMUnknown* Boss::QueryInterface(PMIID iid) const {
  if (iid == IID_IUNKNOWN) {
    AddRef();
    return const_cast<Boss*>(this);
  }
  for (const Slot& slot : slots_) {
    if (slot.iid == iid && slot.object != nullptr) {
      AddRef();
      return slot.object;
    }
  }
  return nullptr;
}

void Boss::AddRef() const { count_.fetch_add(1, std::memory_order_relaxed); }

void Boss::Release() const {
  if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

Boss::Slot* Boss::FindSlot(const IPMUnknown* object) {
  for (Slot& slot : slots_) {
    if (slot.object == object) return &slot;
  }
  return nullptr;
}

Boss::Slot* Boss::FindSlot(PMIID iid) {
  for (Slot& slot : slots_) {
    if (slot.iid == iid) return &slot;
  }
  return nullptr;
}

Boss::Slot* Boss::FindSlot(PMIID iid, ImplementationID implementation) {
  for (Slot& slot : slots_) {
    if (slot.iid == iid && slot.implementation == implementation) return &slot;
  }
  return nullptr;
}

Boss::Slot* Boss::FindSlotByImplementation(ImplementationID implementation) {
  for (Slot& slot : slots_) {
    if (slot.implementation == implementation) return &slot;
  }
  return nullptr;
}

}  // namespace host
