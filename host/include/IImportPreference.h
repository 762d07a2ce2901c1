// The boolean import preference of a document, on its workspace (found with
// QueryPreferences). New documents start with false.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"

// Persistent with its workspace. Changed only through the command
// kSetImportPreferenceCmdBoss (its IPMUnknownData names this preference
// object, its IBoolData holds the new value), so that the change is undoable.
// Main thread only.
class VCHOST_API IImportPreference : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IIMPORTPREFERENCE;

  virtual bool16 Get() const = 0;
  // Marks the object as about to change only when the value differs.
  virtual void Set(bool16 value) = 0;
};
