// What the stand-in switch commands were asked to do, on the utilities boss.
#pragma once

#include <vector>

#include "IPMUnknown.h"
#include "UIDList.h"

inline constexpr uint32 kSwitchStandInPrefix = 0x7E2000;
inline constexpr PMIID IID_ISWITCHRECORD{kSwitchStandInPrefix + 0x01};

// One processed switch command.
struct SwitchRequest {
  bool toHigh = false;  // the switch-to-high command (else the switch-to-low one)
  UIDList resources;    // its item list
  bool flag = false;    // its boolean data
};

// Main thread.
class ISwitchRecord : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ISWITCHRECORD;
  virtual void Add(const SwitchRequest& request) = 0;
  virtual std::vector<SwitchRequest> Requests() const = 0;
  virtual void Clear() = 0;
};
