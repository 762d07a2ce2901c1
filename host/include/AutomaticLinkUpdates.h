// Automatic link updates: a link set to update automatically (ILink's
// automatic-update value 1) is brought up to date by the host as soon as a
// state check finds that its resource changed: its content is fetched
// through the resource's handler and it takes the resource's stamp, one
// undo step per link, as a manual update does. A link set to manual is only
// shown out of date.
#pragma once

#include "PMTypes.h"

// Main thread only.
class VCHOST_API AutomaticLinkUpdates {
 public:
  // While one lives, state checks change no link: the automatic links whose
  // resource changed are only shown out of date (a check-only update).
  class VCHOST_API Suspension {
   public:
    Suspension();
    ~Suspension();
    Suspension(const Suspension&) = delete;
    Suspension& operator=(const Suspension&) = delete;
  };

  static bool IsSuspended();
};
