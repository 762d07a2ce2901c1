#include "cache/CacheFilesInUse.h"

#include <mutex>
#include <set>

namespace CacheFilesInUse {
namespace {

struct Registry {
  std::mutex mutex;
  std::multiset<std::string> paths;  // guarded by mutex
};

// Handlers go with their documents, which the host closes before it
// unloads the plug-in and its statics.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void Hold(const std::string& path) {
  if (path.empty()) return;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  registry.paths.insert(path);
}

void Release(const std::string& path) {
  if (path.empty()) return;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  const auto found = registry.paths.find(path);
  if (found != registry.paths.end()) registry.paths.erase(found);
}

bool IsHeld(const std::string& path) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  return registry.paths.count(path) != 0;
}

}  // namespace CacheFilesInUse
