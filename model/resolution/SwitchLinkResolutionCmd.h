// The common part of the two resolution switch commands.
#pragma once

#include <vector>

#include "Command.h"
#include "InterfacePtr.h"
#include "resolution/RenditionPrefetch.h"

class ILinkManager;
class ILinkResourceInfo;
class ILinkUtils;
class IResolutionSwitchReport;

// Switches the Korvex asset resources of its item list (link resource UIDs
// of one document) to the resolution `target` and brings them and their
// links up to date. Each resource first gets its new resolution, then all of
// them get a state check at once, in parallel through the work manager (each
// check's result applied before the command goes on), so each stamp is the
// one for the new resolution; then the renditions the switch needs are fetched, all at
// once, into the asset cache under the names those stamps give; then the
// links of each resource are updated, their content coming from the cache
// and their stamps from the resource. A resource whose state check or fetch
// failed gets `fallback` (after a failed fetch it is checked again at it)
// and its links are left alone. A UID that names no resource sets the
// global error 1 before anything is switched: the command changes nothing.
//
// Undoable: the resolution lives in the resources' ILinkResourceInfo, which
// the host's undo does not restore, so it is also written to each resource's
// IResolutionRecord inside the command's step, and DoNotify (which the host
// calls again after undo and redo) gives ILinkResourceInfo the recorded
// value. Main thread only.
class SwitchLinkResolutionCmd : public Command {
 public:
  struct Direction {
    int32 target;              // the resolution switched to
    int32 fallback;            // the resolution after a failed update
    bool switchesFromLowOnly;  // only resources at low resolution are switched (else all but those)
    const char* singularName;  // name keys: fewer than two items, two or more
    const char* pluralName;
  };

  SwitchLinkResolutionCmd(IPMUnknown* boss, const Direction& direction);

 protected:
  void SetUpTarget() override;
  void Do() override;
  void DoNotify() override;
  PMString* CreateName() override;

 private:
  // A resource to switch and the resolution it had.
  struct Entry {
    UID resource;
    int32 before;
  };
  // The entries to switch, up to the first UID that names no resource
  // (`complete` false then).
  std::vector<Entry> CollectEntries(ILinkManager& manager, bool& complete) const;
  bool Switches(const ILinkResourceInfo& info) const;
  // The cache fetches the entries (at their new resolution) need;
  // `fetchOf[i]` is the index of entry i's fetch, or -1 when its rendition is
  // cached already, has no cache file or no URL.
  std::vector<RenditionFetch> PlanFetches(const std::vector<Entry>& entries, std::vector<int>& fetchOf) const;
  // Gives the entry its new resolution (in its record too), before its
  // state is checked.
  void SetNewResolution(const Entry& entry);
  void UpdateLinks(UID resource, ILinkManager& manager, ILinkUtils& utils);
  void Fallback(UID resource, IResolutionSwitchReport* report);

  Direction direction_;
  IDataBase* database_ = nullptr;  // the item list's; outlives the command's use of it (closing forgets the step)
  std::vector<UID> switched_;      // what DoNotify brings in line with the records
};
