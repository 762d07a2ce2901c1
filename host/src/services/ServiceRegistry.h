// Which bosses provide which service, in plug-in load order.
#pragma once

#include <map>
#include <vector>

#include "PMTypes.h"

namespace host {

class ObjectRegistry;

// Built once after loading, read afterwards. Main thread only.
class ServiceRegistry {
 public:
  // Collects the services named by boss resources and announced by each
  // boss's IK2ServiceProvider.
  void Build(const ObjectRegistry& registry);
  const std::vector<ClassID>& Providers(ServiceID service) const;
  void Clear() { providers_.clear(); }

 private:
  void Add(ServiceID service, ClassID provider);
  std::map<ServiceID, std::vector<ClassID>> providers_;
};

}  // namespace host
