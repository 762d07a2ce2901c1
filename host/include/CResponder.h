// Base of responder implementations. The responder's boss lists in its
// resources the signals (service IDs) it answers.
#pragma once

#include "CPMUnknown.h"
#include "IResponder.h"

class VCHOST_API CResponder : public CPMUnknown<IResponder> {
 public:
  explicit CResponder(IPMUnknown* boss) : CPMUnknown<IResponder>(boss) {}
};
