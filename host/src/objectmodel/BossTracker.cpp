/*
 * Keeps the live bosses in a doubly linked list headed by `first_`, with one mutex held for the
 * whole of each operation. Adding and removing take constant time, while describing walks the
 * entire list.
 */
#include "objectmodel/BossTracker.h"

#include <algorithm>

#include "objectmodel/Boss.h"
#include "IdentifierText.h"

namespace host {

BossTracker& BossTracker::Instance() {
  static BossTracker tracker;
  return tracker;
}

void BossTracker::Add(const Boss* boss) {
  std::lock_guard lock(mutex_);
  boss->trackedPrevious_ = nullptr;
  boss->trackedNext_ = first_;
  if (first_ != nullptr) first_->trackedPrevious_ = boss;
  first_ = boss;
}

void BossTracker::Remove(const Boss* boss) {
  std::lock_guard lock(mutex_);
  // No previous neighbour means either the head of the list or a boss that is not in it; comparing
  // with `first_` tells them apart.
  if (boss->trackedPrevious_ != nullptr) {
    boss->trackedPrevious_->trackedNext_ = boss->trackedNext_;
  } else if (first_ == boss) {
    first_ = boss->trackedNext_;
  } else {
    return;  // not listed
  }
  if (boss->trackedNext_ != nullptr) boss->trackedNext_->trackedPrevious_ = boss->trackedPrevious_;
  // Cleared links make a second Remove of the same boss end at the early return.
  boss->trackedPrevious_ = nullptr;
  boss->trackedNext_ = nullptr;
}

std::vector<std::string> BossTracker::Describe() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> lines;
  for (const Boss* boss = first_; boss != nullptr; boss = boss->trackedNext_) {
    lines.push_back("boss " + boss->GetName() + " (" + IdentifierText(boss->GetClass()) + ", from " + boss->GetOwner() + ") still referenced " +
                    std::to_string(boss->ReferenceCount()) + " time(s)");
  }
  // Sorted by text, so the report does not depend on the order of creation.
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace host
