// Told by a database when one of its objects is created or deleted, so that
// the command being recorded can make the change part of its undo step.
#pragma once

#include "PMTypes.h"

namespace host {

class Database;

// Main thread only, as databases are.
class ObjectLifecycleObserver {
 public:
  virtual ~ObjectLifecycleObserver() = default;
  // Object `uid` of `database` was just created.
  virtual void ObjectCreated(Database& database, UID uid) = 0;
  // Object `uid` of `database` is about to be deleted and is still there
  // (Database::CaptureObject gives what is needed to make it again).
  virtual void ObjectDeleting(Database& database, UID uid) = 0;
};

}  // namespace host
