// What one resolution switch command did, kept on the command's boss.
#include <map>
#include <string>

#include "CPMUnknown.h"
#include "IResolutionSwitchReport.h"
#include "PlugIn.h"
#include "VarnelConnectorID.h"

// Main thread only.
class ResolutionSwitchReport : public CPMUnknown<IResolutionSwitchReport> {
 public:
  explicit ResolutionSwitchReport(IPMUnknown* boss) : CPMUnknown<IResolutionSwitchReport>(boss) {}

  // The getters return references to the members, so a later Reset or Add changes what a holder of
  // one sees.
  const UIDList& GetSwitched() const override { return switched_; }
  const UIDList& GetFetched() const override { return fetched_; }
  const UIDList& GetFailed() const override { return failed_; }
  std::string GetFailureReason(UID resource) const override {
    // Looks up with find, as operator[] would insert. An empty answer also covers a resource whose
    // state check failed: the switch records reasons for failed fetches only.
    const auto found = reasons_.find(resource);
    return found == reasons_.end() ? std::string() : found->second;
  }

  void Reset(IDataBase* database) override {
    switched_ = UIDList(database);
    fetched_ = UIDList(database);
    failed_ = UIDList(database);
    reasons_.clear();
  }
  void AddSwitched(UID resource) override { switched_.Append(resource); }
  // The switch command adds a fetched resource to the switched list too; one whose rendition was
  // already cached appears only there.
  void AddFetched(UID resource) override { fetched_.Append(resource); }
  void AddFailed(UID resource) override { failed_.Append(resource); }
  void SetFailureReason(UID resource, const std::string& why) override {
    // An empty reason is dropped and leaves an earlier one in place.
    if (!why.empty()) reasons_[resource] = why;
  }

 private:
  UIDList switched_;
  UIDList fetched_;
  UIDList failed_;
  std::map<UID, std::string> reasons_;
};

CREATE_PMINTERFACE(ResolutionSwitchReport, kResolutionSwitchReportImpl);
