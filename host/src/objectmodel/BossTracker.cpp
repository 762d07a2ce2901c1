/*
 * Keeps a locked set of plain pointers to bosses, which Boss adds and removes itself, and turns it
 * into sorted text.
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
  live_.insert(boss);
}

void BossTracker::Remove(const Boss* boss) {
  std::lock_guard lock(mutex_);
  live_.erase(boss);
}

std::vector<std::string> BossTracker::Describe() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> lines;
  // Holding the lock keeps these pointers valid: a boss being deleted waits in Remove before its
  // members go.
  for (const Boss* boss : live_) {
    lines.push_back("boss " + boss->GetName() + " (" + IdentifierText(boss->GetClass()) + ", from " + boss->GetOwner() + ") still referenced " +
                    std::to_string(boss->ReferenceCount()) + " time(s)");
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace host
