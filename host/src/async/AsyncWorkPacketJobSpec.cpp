/*
 * Describes a job by a name and a map of properties, which serves both to label a posted job and
 * to search for it.
 */
#include "AsyncWorkPacketJobSpec.h"

#include <algorithm>

AsyncWorkPacketJobSpec::AsyncWorkPacketJobSpec(std::string name, IDataBase* database, int64 domain, int64 userJobID)
    : name_(std::move(name)) {
  properties_[kDatabaseProp] = database;
  properties_[kJobDomainIDProp] = domain;
  properties_[kUserJobIDProp] = userJobID;
}

std::optional<AsyncWorkPacketJobSpec::Value> AsyncWorkPacketJobSpec::GetProperty(Property property) const {
  auto found = properties_.find(property);
  if (found == properties_.end()) return std::nullopt;
  return found->second;
}

// Only properties held by this specification are compared, not the name: one holding just a
// database matches that database's jobs in every domain, and an empty one matches all.
bool AsyncWorkPacketJobSpec::Matches(const AsyncWorkPacketJobSpec& job) const {
  return std::all_of(properties_.begin(), properties_.end(), [&job](const auto& property) {
    auto other = job.properties_.find(property.first);
    return other != job.properties_.end() && other->second == property.second;
  });
}
