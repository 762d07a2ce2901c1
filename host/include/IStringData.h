// One string carried by a boss: a scrap's text, a command's name or text.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"
#include "PMString.h"

// Not persistent. Main thread only.
class VCHOST_API IStringData : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ISTRINGDATA;

  virtual void Set(const PMString& text) = 0;
  // Empty until set.
  virtual const PMString& GetString() const = 0;
};
