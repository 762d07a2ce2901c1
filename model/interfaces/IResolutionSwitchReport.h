// What one resolution switch command did with its resources, on the command.
#pragma once

#include <string>

#include "IPMUnknown.h"
#include "UIDList.h"
#include "VarnelConnectorID.h"

// Filled by the command while it runs; read by whoever processed it (the
// headless host's switch command, the Links panel). Main thread only.
class IResolutionSwitchReport : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IRESOLUTIONSWITCHREPORT;

  // Resources now at the new resolution, in item-list order.
  virtual const UIDList& GetSwitched() const = 0;
  // Resources whose new rendition was downloaded by the switch (before the
  // links were updated); the others came from the cache or were left to the
  // link update.
  virtual const UIDList& GetFetched() const = 0;
  // Resources whose new rendition could not be fetched, or whose state update
  // failed: they keep their resolution and their links are not updated.
  virtual const UIDList& GetFailed() const = 0;
  // What failed for a resource of GetFailed(): why its new rendition could
  // not be fetched; empty when nothing more is known than its state tells.
  virtual std::string GetFailureReason(UID resource) const = 0;

  virtual void Reset(IDataBase* database) = 0;
  virtual void AddSwitched(UID resource) = 0;
  virtual void AddFetched(UID resource) = 0;
  virtual void AddFailed(UID resource) = 0;
  // What failed for a resource added by AddFailed; empty text keeps none.
  virtual void SetFailureReason(UID resource, const std::string& why) = 0;
};
