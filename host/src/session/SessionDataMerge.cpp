/*
 * Merges three images of the session data on two levels: objects are matched by UID, then the
 * slots of a matched object by interface and implementation. MergeSessionData indexes each image
 * with ByUID, decides which objects stay, and passes this session's to MergeObject, which picks
 * each slot's bytes. The inputs are only read, and nothing is kept between calls.
 */
#include "session/SessionDataMerge.h"

#include <algorithm>
#include <map>
#include <utility>

namespace host {
namespace {

using SlotKey = std::pair<uint32, uint32>;  // interface, implementation

SlotKey KeyOf(const StoredSlot& slot) { return {slot.iid.Get(), slot.implementation.Get()}; }

// The map points into `image`, which must outlive it unmodified; the first object with a UID wins.
std::map<UID, const StoredObject*> ByUID(const DatabaseImage& image) {
  std::map<UID, const StoredObject*> objects;
  for (const StoredObject& object : image.objects) objects.emplace(object.uid, &object);
  return objects;
}

const StoredSlot* FindSlot(const StoredObject* object, const SlotKey& key) {
  if (object == nullptr) return nullptr;
  for (const StoredSlot& slot : object->slots) {
    if (KeyOf(slot) == key) return &slot;
  }
  return nullptr;
}

// Our object merged into theirs, slot by slot.
StoredObject MergeObject(const StoredObject* base, const StoredObject& ours, const StoredObject* disk) {
  if (disk == nullptr || disk->classID != ours.classID) return ours;
  StoredObject merged{ours.uid, ours.classID, {}};
  for (const StoredSlot& slot : ours.slots) {
    const StoredSlot* before = FindSlot(base, KeyOf(slot));
    // A slot missing from the base counts as changed here. With base bytes 1, ours 1 and disk 2
    // the result is 2; with ours 3 it is 3.
    const bool changedHere = before == nullptr || before->bytes != slot.bytes;
    const StoredSlot* theirs = FindSlot(disk, KeyOf(slot));
    merged.slots.push_back(changedHere || theirs == nullptr ? slot : *theirs);
  }
  for (const StoredSlot& slot : disk->slots) {
    // A slot found only on disk was added by another session; one also in the base was removed
    // here and stays out.
    if (FindSlot(&ours, KeyOf(slot)) == nullptr && FindSlot(base, KeyOf(slot)) == nullptr) merged.slots.push_back(slot);
  }
  return merged;
}

bool Unchanged(const StoredObject& base, const StoredObject& ours) {
  // The loop below looks up only our slots, so a slot removed here shows only in the differing
  // counts.
  if (base.classID != ours.classID || base.slots.size() != ours.slots.size()) return false;
  for (const StoredSlot& slot : ours.slots) {
    const StoredSlot* before = FindSlot(&base, KeyOf(slot));
    if (before == nullptr || before->bytes != slot.bytes) return false;
  }
  return true;
}

}  // namespace

DatabaseImage MergeSessionData(const DatabaseImage& base, const DatabaseImage& ours, const DatabaseImage& disk) {
  const std::map<UID, const StoredObject*> before = ByUID(base);
  const std::map<UID, const StoredObject*> mine = ByUID(ours);
  const std::map<UID, const StoredObject*> theirs = ByUID(disk);
  DatabaseImage merged;
  merged.kind = ours.kind;
  merged.root = ours.root;
  // With 40 here and 43 on disk this gives 43, so the counter falls behind neither session.
  merged.next = std::max(ours.next, disk.next);
  std::map<UID, StoredObject> objects;
  for (const auto& [uid, object] : mine) {
    const auto baseObject = before.find(uid);
    const auto diskObject = theirs.find(uid);
    // Deleted by another session and not changed here: it stays deleted.
    if (diskObject == theirs.end() && baseObject != before.end() && Unchanged(*baseObject->second, *object)) continue;
    objects.emplace(uid, MergeObject(baseObject == before.end() ? nullptr : baseObject->second, *object,
                                     diskObject == theirs.end() ? nullptr : diskObject->second));
  }
  for (const auto& [uid, object] : theirs) {
    if (mine.count(uid) != 0 || before.count(uid) != 0) continue;  // ours, or deleted here
    objects.emplace(uid, *object);
  }
  for (auto& [uid, object] : objects) merged.objects.push_back(std::move(object));
  return merged;
}

}  // namespace host
