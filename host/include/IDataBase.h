// A database of persistent objects: a session's data or one document.
#pragma once

#include <string>

#include "IPMUnknown.h"

// Objects are addressed by UID; each is an instance of one boss whose
// persistent implementations are saved with the database. The host owns every
// database; a pointer to one stays valid until the database is closed.
// Main thread only.
class VCHOST_API IDataBase {
 public:
  virtual ~IDataBase() = default;

  // A counted reference to interface `iid` of object `uid`, or null when the
  // UID is unknown or its boss lacks the interface.
  virtual IPMUnknown* Instantiate(UID uid, PMIID iid) = 0;
  virtual UID GetRootUID() const = 0;
  virtual ClassID GetClass(UID uid) const = 0;
  virtual bool16 IsValidUID(UID uid) const = 0;
  // Creates a new object of boss `classID`; kInvalidUID when the boss is
  // unknown. Inside a command the creation is part of its undo step. A UID is
  // never handed out twice.
  virtual UID NewUID(ClassID classID) = 0;
  // Removes object `uid`; its interfaces must no longer be referenced. Inside
  // a command the object's data is kept with the undo step, so undo makes it
  // again with the same UID.
  virtual ErrorCode DeleteUID(UID uid) = 0;

  // Transactions bracket a group of changes; they nest.
  virtual void BeginTransaction() = 0;
  virtual void EndTransaction() = 0;

  virtual bool16 IsModified() const = 0;
  // A readable name: the file name of a document, "session data" for the session.
  virtual std::string GetName() const = 0;
};
