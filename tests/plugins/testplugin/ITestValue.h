// One persistent number, the test plug-in's stand-in for a preference.
#pragma once

#include "IPMUnknown.h"
#include "TestPlugInIDs.h"

class ITestValue : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ITESTVALUE;
  virtual int32 Get() const = 0;
  // Marks the object as about to change only when the value differs.
  virtual void Set(int32 value) = 0;
};
