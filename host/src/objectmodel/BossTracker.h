// Every live boss of the process, so that the session can report those still
// referenced when it ends. Thread-safe.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace host {

class Boss;

// The live bosses form a list threaded through the bosses themselves, so
// that making and destroying one costs no allocation (a document of many
// objects makes and frees each at opening and closing).
class BossTracker {
 public:
  static BossTracker& Instance();
  void Add(const Boss* boss);
  void Remove(const Boss* boss);
  // One line per live boss: its name, class ID, owner and reference count.
  std::vector<std::string> Describe() const;

 private:
  mutable std::mutex mutex_;
  const Boss* first_ = nullptr;  // the most recently added live boss
};

}  // namespace host
