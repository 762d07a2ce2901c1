/*
 * Counts openings per path in one map guarded by one mutex. An entry is erased when its count
 * reaches zero, so IsOpen only has to look for the key. Paths are compared as text, so Opened and
 * Closed need the same spelling.
 */
#include "foundation/OpenFileRegistry.h"

#include <map>
#include <mutex>

namespace host {
namespace {

std::mutex& Guard() {
  static std::mutex guard;
  return guard;
}

std::map<std::string, int>& Counts() {
  static std::map<std::string, int> counts;
  return counts;
}

}  // namespace

void OpenFileRegistry::Opened(const std::string& path) {
  std::lock_guard lock(Guard());
  ++Counts()[path];
}

void OpenFileRegistry::Closed(const std::string& path) {
  std::lock_guard lock(Guard());
  auto found = Counts().find(path);
  if (found == Counts().end()) return;
  if (--found->second <= 0) Counts().erase(found);
}

bool OpenFileRegistry::IsOpen(const std::string& path) {
  std::lock_guard lock(Guard());
  return Counts().count(path) != 0;
}

}  // namespace host
