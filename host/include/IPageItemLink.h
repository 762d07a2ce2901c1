// The link a graphic page item shows: the item owns it.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"

// The link is an object of the same database whose ILink::GetObject names
// this page item; removing the item removes its link. Persistent; changes
// are undoable. Main thread only.
class VCHOST_API IPageItemLink : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IPAGEITEMLINK;

  // kInvalidUID when the item shows no link.
  virtual UID GetLink() const = 0;
  virtual void SetLink(UID link) = 0;
};
