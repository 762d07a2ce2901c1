// The description of an asynchronous job: a name and a map of properties
// that identify it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "PMTypes.h"

class IDataBase;

// A value type; any thread, one at a time.
class VCHOST_API AsyncWorkPacketJobSpec {
 public:
  enum Property : int32 {
    kDatabaseProp = 1,     // the database the job works for (IDataBase*, not owned)
    kJobDomainIDProp = 2,  // the kind of job, a number of the poster's choosing
    kUserJobIDProp = 3,    // the poster's own number for the job (a UID, say)
  };
  using Value = std::variant<IDataBase*, int64>;

  AsyncWorkPacketJobSpec() = default;
  explicit AsyncWorkPacketJobSpec(std::string name) : name_(std::move(name)) {}
  // The usual job of one object: its database, the domain and the object's UID.
  AsyncWorkPacketJobSpec(std::string name, IDataBase* database, int64 domain, int64 userJobID);

  // The job's name (a string key, for progress and logs); not part of its identity.
  const std::string& GetName() const { return name_; }
  void SetProperty(Property property, Value value) { properties_[property] = value; }
  void RemoveProperty(Property property) { properties_.erase(property); }
  std::optional<Value> GetProperty(Property property) const;
  const std::map<Property, Value>& GetProperties() const { return properties_; }

  // True when every property this specification holds has the same value in
  // `job`. A specification with the three properties thus matches exactly
  // the jobs that have the same three (two jobs are the same job exactly
  // when these match); one holding only kDatabaseProp matches every job of
  // that database; an empty one matches every job.
  bool Matches(const AsyncWorkPacketJobSpec& job) const;

 private:
  std::string name_;
  std::map<Property, Value> properties_;
};
