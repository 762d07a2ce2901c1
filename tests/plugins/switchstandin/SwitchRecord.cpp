// The record of switch requests, kept for the session on the utilities boss.
#include <vector>

#include "CPMUnknown.h"
#include "ISwitchRecord.h"
#include "PlugIn.h"

namespace {

class SwitchRecord : public CPMUnknown<ISwitchRecord> {
 public:
  explicit SwitchRecord(IPMUnknown* boss) : CPMUnknown<ISwitchRecord>(boss) {}
  void Add(const SwitchRequest& request) override { requests_.push_back(request); }
  std::vector<SwitchRequest> Requests() const override { return requests_; }
  void Clear() override { requests_.clear(); }

 private:
  std::vector<SwitchRequest> requests_;
};

}  // namespace

CREATE_PMINTERFACE(SwitchRecord, kSwitchStandInPrefix + 0x01);
