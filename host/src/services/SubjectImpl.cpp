// The host's ISubject: observers by protocol.
#include <algorithm>
#include <vector>

#include "CPMUnknown.h"
#include "IObserver.h"
#include "ISubject.h"
#include "PlugIn.h"

namespace host {

// Main thread only.
class SubjectImpl : public CPMUnknown<ISubject> {
 public:
  explicit SubjectImpl(IPMUnknown* boss) : CPMUnknown<ISubject>(boss) {}

  void AttachObserver(IObserver* observer, PMIID protocol) override {
    if (observer == nullptr || IsAttached(Attachment{observer, protocol})) return;
    attachments_.push_back(Attachment{observer, protocol});
  }

  void DetachObserver(IObserver* observer, PMIID protocol) override {
    std::erase_if(attachments_, [&](const Attachment& attachment) {
      return attachment.observer == observer && attachment.protocol == protocol;
    });
  }

  void Change(ClassID theChange, PMIID protocol, void* changedBy) override {
    // A copy, so that an observer may detach itself while being told; one
    // that another observer detached meanwhile is not told any more.
    std::vector<Attachment> current = attachments_;
    for (const Attachment& attachment : current) {
      if (attachment.protocol != protocol || !IsAttached(attachment)) continue;
      attachment.observer->Update(theChange, this, protocol, changedBy);
    }
  }

 private:
  struct Attachment {
    IObserver* observer;  // not owned; an observer detaches before it goes
    PMIID protocol;
  };
  bool IsAttached(const Attachment& wanted) const {
    for (const Attachment& attachment : attachments_) {
      if (attachment.observer == wanted.observer && attachment.protocol == wanted.protocol) return true;
    }
    return false;
  }

  std::vector<Attachment> attachments_;
};

CREATE_PMINTERFACE(SubjectImpl, kSubjectImpl.Get());

}  // namespace host
