// Every live boss of the process, so that the session can report those still
// referenced when it ends. Thread-safe.
#pragma once

#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace host {

class Boss;

class BossTracker {
 public:
  static BossTracker& Instance();
  void Add(const Boss* boss);
  void Remove(const Boss* boss);
  // One line per live boss: its name, class ID, owner and reference count.
  std::vector<std::string> Describe() const;

 private:
  mutable std::mutex mutex_;
  std::unordered_set<const Boss*> live_;
};

}  // namespace host
